import type { QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId } from "@/framework/value/wire";
import type { MoneyRequest, InstallmentPlan, SerializedPayment } from "@/shared/settlement";
import type { PaymentLinkRequest } from "@/shared/treasury";
import { invoiceKeys, savedDraftSchema, type Invoice, type InvoiceType, type SavedDraft } from "@/shared/vocabulary";
import { customerKeys } from "@/shared/lookups/customers";
import { lookupKeys } from "@/shared/lookups/queries";
import { invoiceListKeys } from "@/documents/lists/queries";
import { patchBody, type InvoiceDraft } from "./draft";

/** The answer of POST /payment-links. */
const paymentLinkSchema = z.object({ url: z.string() }).passthrough();

/** The answer of a derive: the new document, of which only its id is read. */
const derivedSchema = z.object({ id: entityId }).passthrough();

// ---- the editor ------------------------------------------------------------------

/**
 * POST /invoices for a new draft, PATCH /invoices/{id} (without its type) once
 * it has an id; gives the saved document's id and number. The lists are marked
 * stale by `draftSaved` once the page has what it needs.
 */
export function saveInvoiceDraft(id: string | null, draft: InvoiceDraft): Promise<SavedDraft> {
  return id
    ? apiRead(savedDraftSchema, `/invoices/${id}`, { method: "PATCH", body: patchBody(draft) })
    : apiRead(savedDraftSchema, "/invoices", { method: "POST", body: draft });
}

/** After a draft's save: the document lists (and the dashboard) are stale. */
export function draftSaved(qc: QueryClient): Promise<void> {
  return invalidateAfterWrite(qc, invoiceListKeys.all);
}

/**
 * POST /invoices/{id}/finalize, sent with a key: the payments and the
 * instalment plan, when given. The key is bound to the draft as saved
 * (`subject`), never sent.
 */
export function finalizeInvoiceRequest(id: string, draft: InvoiceDraft, payments?: SerializedPayment[], plan?: InstallmentPlan): MoneyRequest {
  const body: Record<string, unknown> = {};
  if (payments) body.payments = payments;
  if (plan) body.installments = plan;
  return { path: `/invoices/${id}/finalize`, body, subject: draft };
}

/** After a finalize: the document as answered is cached; the lists and the items' stock are stale. */
export function invoiceFinalized(qc: QueryClient, inv: Invoice): Promise<void> {
  qc.setQueryData(invoiceKeys.one(inv.id), inv);
  return invalidateAfterWrite(qc, invoiceListKeys.all, lookupKeys.items);
}

// ---- the view ------------------------------------------------------------------

/** After a change to a registered document: the document, the lists and the dashboard are stale. */
export function invoiceWritten(qc: QueryClient, id: string): Promise<void> {
  return invalidateAfterWrite(qc, invoiceKeys.one(id), invoiceListKeys.all);
}

/** POST /moadian/invoices/{id}/send: queues the document for the tax system, as a sale (1) or its cancellation (3). */
export async function sendInvoiceToTax(qc: QueryClient, id: string, subject: 1 | 3): Promise<void> {
  await apiRequest(`/moadian/invoices/${id}/send`, { method: "POST", body: { subject } });
  await invoiceWritten(qc, id);
}

/** POST /invoices/{id}/derive: a new document of type `to` made from this one (a conversion or a return). */
export async function deriveInvoice(qc: QueryClient, id: string, to: InvoiceType): Promise<{ id: string }> {
  const made = await apiRead(derivedSchema, `/invoices/${id}/derive`, { method: "POST", body: { to } });
  await invoiceWritten(qc, id);
  return made;
}

/** POST /invoices/{id}/void: the document voided, with its stock, vouchers and receipts reversed. */
export async function voidInvoice(qc: QueryClient, id: string): Promise<void> {
  await apiRequest(`/invoices/${id}/void`, { method: "POST", body: {} });
  await invoiceWritten(qc, id);
}

/**
 * POST /invoices/{id}/pay, sent with a key: the payments of the remaining
 * balance. A payment against another balance than the one shown (an earlier
 * payment went through though its answer was lost) is another payment, even
 * for the same amount, so the balance is the request's subject.
 */
export function payInvoiceRequest(id: string, remaining: bigint, payments: SerializedPayment[]): MoneyRequest {
  return { path: `/invoices/${id}/pay`, body: { payments }, subject: remaining };
}

/** Body of PATCH /integrations/orders/{id}/fulfillment. */
export interface FulfillmentUpdate {
  status: string;
  trackingCode: string | null;
}

/** PATCH /integrations/orders/{id}/fulfillment: an online order's shipping state, passed on to the shop. */
export async function saveFulfillment(qc: QueryClient, id: string, body: FulfillmentUpdate): Promise<void> {
  await apiRequest(`/integrations/orders/${id}/fulfillment`, { method: "PATCH", body });
  await invoiceWritten(qc, id);
}

// ---- the customer's credits ------------------------------------------------------

/** After a settlement by the customer's credit or its reversal: the document, its credits and the lists are stale. */
export function creditsWritten(qc: QueryClient, invoiceId: string): Promise<void> {
  return invalidateAfterWrite(qc, invoiceKeys.one(invoiceId), invoiceListKeys.all, customerKeys.invoiceCredits(invoiceId));
}

/** Body of POST /crm/invoices/{id}/credits: the wallet's amount, a gift card (and an amount, or as much as it holds) or points. */
export type CreditBody =
  | { method: "wallet"; amount: string | undefined }
  | { method: "gift"; giftCode: string; amount?: string }
  | { method: "points"; points: number };

/** POST /crm/invoices/{id}/credits, sent with a key: part of the balance settled by the customer's credit. */
export function invoiceCreditRequest(invoiceId: string, body: CreditBody): MoneyRequest {
  return { path: `/crm/invoices/${invoiceId}/credits`, body: { ...body } };
}

/** POST /crm/credits/{id}/void: a settlement by credit reversed. */
export async function voidCredit(qc: QueryClient, invoiceId: string, creditId: string): Promise<void> {
  await apiRequest(`/crm/credits/${creditId}/void`, { method: "POST" });
  await creditsWritten(qc, invoiceId);
}

/** POST /payment-links: a link to pay the balance online, sent to the customer by text message. */
export function createPaymentLink(body: PaymentLinkRequest): Promise<{ url: string }> {
  return apiRead(paymentLinkSchema, "/payment-links", { method: "POST", body });
}

/** POST /bots/send-invoice/{id}: the document sent to the customer in the messaging bots. */
export async function sendInvoiceToBot(id: string): Promise<void> {
  await apiRequest(`/bots/send-invoice/${id}`, { method: "POST" });
}

/** POST /crm/surveys: a satisfaction survey for the document, sent by text message. */
export async function sendSurvey(invoiceId: string): Promise<void> {
  await apiRequest("/crm/surveys", { method: "POST", body: { invoiceId } });
}
