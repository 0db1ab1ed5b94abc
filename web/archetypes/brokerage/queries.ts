import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import type { MoneyRequest } from "@/shared/settlement";
import { serializePayments, type PaymentLine } from "@/shared/settlement/payments";
import type { EntityId } from "@/shared/vocabulary";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import { textOrNumber } from "@/archetypes/shared/wire";
import { CONSIGN_KEY, DEALS_KEY, type CommissionInvoice, type Consignment, type ConsignmentRequest, type Deal, type DealRequest } from "./model";

const optionalText = z.string().nullable().optional();

/** A commission invoice as a deal carries it: its number is drawn, its amounts read leniently. */
const commissionInvoiceSchema = wireRecord<CommissionInvoice>({
  id: entityId,
  number: textOrNumber,
  total: optionalText,
  paidAmount: optionalText,
  status: optionalText,
});

/** A deal row: number, title and both parties are drawn into sentences, so they must be there. */
const dealSchema = wireRecord<Deal>({
  id: entityId,
  number: textOrNumber,
  title: z.string(),
  kind: z.string(),
  trackingCode: optionalText,
  seller: z.string(),
  buyer: z.string(),
  value: optionalText,
  deposit: optionalText,
  rent: optionalText,
  status: z.string(),
  sellerFee: optionalText,
  buyerFee: optionalText,
  sellerInvoice: commissionInvoiceSchema.nullable().optional(),
  buyerInvoice: commissionInvoiceSchema.nullable().optional(),
  agent: optionalText,
  agentShare: optionalText,
});

/** A consignment row: the consignor is named in the payout's title, the buyer beside a sale. */
const consignmentSchema = wireRecord<Consignment>({
  id: entityId,
  number: textOrNumber,
  title: z.string(),
  serial: optionalText,
  consignor: z.string(),
  askPrice: optionalText,
  minPrice: optionalText,
  status: z.string(),
  soldPrice: optionalText,
  buyer: optionalText,
  fee: optionalText,
  due: optionalText,
});

/** The keys of the two lists; `[DEALS_KEY]` / `[CONSIGN_KEY]` reach every status. */
export const brokerageKeys = {
  deals: (status: string) => [DEALS_KEY, status] as const,
  consignments: (status: string) => [CONSIGN_KEY, status] as const,
};

/** GET /x/brokerage/deals of one status ("" for all, still sent). */
export const dealsQuery = (status: string) =>
  queryOptions({
    queryKey: brokerageKeys.deals(status),
    queryFn: () => apiRead(wireList(dealSchema), "/x/brokerage/deals", { query: { status } }),
  });

/** GET /x/brokerage/consignments of one status ("" for all, still sent). */
export const consignmentsQuery = (status: string) =>
  queryOptions({
    queryKey: brokerageKeys.consignments(status),
    queryFn: () => apiRead(wireList(consignmentSchema), "/x/brokerage/consignments", { query: { status } }),
  });

/** After a deal's write: every status of the deals list, and the dashboard. */
export const dealsWritten = (qc: QueryClient) => invalidateAfterWrite(qc, [DEALS_KEY]);
/** After a consignment's write: every status of the consignments list, and the dashboard. */
export const consignmentsWritten = (qc: QueryClient) => invalidateAfterWrite(qc, [CONSIGN_KEY]);

/** POST /x/brokerage/deals: a new deal, a draft until signed. */
export async function createDeal(qc: QueryClient, body: DealRequest): Promise<void> {
  await apiRequest("/x/brokerage/deals", { method: "POST", body });
  await dealsWritten(qc);
}

/** POST /x/brokerage/deals/{id}/sign: the contract signed (its tracking code may be ""); the commission invoices are issued. */
export async function signDeal(qc: QueryClient, id: EntityId, body: { trackingCode: string }): Promise<void> {
  await apiRequest(`/x/brokerage/deals/${id}/sign`, { method: "POST", body });
  await dealsWritten(qc);
}

/** POST /x/brokerage/deals/{id}/cancel: the deal cancelled or rescinded, with the reason. */
export async function cancelDeal(qc: QueryClient, id: EntityId, body: { reason: string }): Promise<void> {
  await apiRequest(`/x/brokerage/deals/${id}/cancel`, { method: "POST", body });
  await dealsWritten(qc);
}

/** POST /invoices/{id}/pay: a commission invoice collected, sent under the settlement's key. */
export const commissionPaymentRequest = (invoice: CommissionInvoice, lines: PaymentLine[]): MoneyRequest => ({
  path: `/invoices/${invoice.id}/pay`,
  body: { payments: serializePayments(lines) },
});

/** POST /x/brokerage/consignments: goods taken in on consignment. */
export async function createConsignment(qc: QueryClient, body: ConsignmentRequest): Promise<void> {
  await apiRequest("/x/brokerage/consignments", { method: "POST", body });
  await consignmentsWritten(qc);
}

/** POST /x/brokerage/consignments/{id}/return: the goods given back to their owner, with a note. */
export async function returnConsignment(qc: QueryClient, id: EntityId, body: { note: string }): Promise<void> {
  await apiRequest(`/x/brokerage/consignments/${id}/return`, { method: "POST", body });
  await consignmentsWritten(qc);
}

/** POST /x/brokerage/consignments/{id}/payout: the owner paid what the sale left them, under the settlement's key. */
export const consignmentPayoutRequest = (item: Consignment, lines: PaymentLine[]): MoneyRequest => ({
  path: `/x/brokerage/consignments/${item.id}/payout`,
  body: { payments: serializePayments(lines) },
});

/** Body of a consignment's sale: the buyer, the price (whole rials) and the buyer's payment lines. */
export interface ConsignmentSaleBody {
  buyerId: EntityId;
  price: string;
  payments: ReturnType<typeof serializePayments>;
}

/** POST /x/brokerage/consignments/{id}/sell: the goods sold, the buyer's payments under the settlement's key. */
export const consignmentSaleRequest = (item: Consignment, body: ConsignmentSaleBody): MoneyRequest => ({
  path: `/x/brokerage/consignments/${item.id}/sell`,
  body: { ...body },
});
