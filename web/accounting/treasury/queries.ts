import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import type { IsoDate } from "@/framework/value";
import type { MoneyRequest } from "@/shared/settlement";
import { BANKS_KEY, CASHBOXES_KEY, POS_TERMINALS_KEY, type PaymentLinkRequest } from "@/shared/treasury";
import type { PayoutFields } from "@/shared/treasury/payoutModel";
import { entityId, isoDateText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { Cheque, ChequeAction } from "./cheques";
import type { PettyClaim, PettyClaimBody } from "./petty";
import type { StatementLine } from "./statement";
import type { TreasuryTxn, TreasuryTxnRow } from "./transactions";

export interface BankForm {
  bankName: string;
  title: string;
  accountNo: string;
  sheba: string;
  cardNo: string;
}

export interface CashShift {
  id: string;
  number: number;
  cashBoxId: string;
  openedAt: string;
  closedAt: string | null;
  expectedCash: string | null;
  countedCash: string | null;
  difference: string | null;
}

export interface ShiftReport {
  sales: { count: number; total: string };
  returns: { count: number; total: string };
  expectedCash: string;
  byMethod: Record<string, { receipt: string; payment: string }>;
}

export interface ReconcileView {
  bookBalance: string;
  statementBalance: string;
  matchedCount: number;
  unmatchedStatement: { id: string; date: string; description: string | null; amount: string }[];
  unmatchedBook: { id: string; date: string; number: number | string; description: string | null; amount: string }[];
}

export interface MatchSuggestion {
  statementId: string;
  statement: { date: string; amount: string; description: string | null };
  book: { id: string; number: number | string; amount: string }[];
  reasons: string[];
  difference: string;
  score: number;
}

export interface PaymentConfig {
  bankAccountId: string | null;
  portalEnabled: boolean;
  hasGateway: boolean;
  testMode: boolean;
}

export type PaymentLinkSource = "staff" | "reminder" | "portal" | "bot";

export interface PaymentLink {
  id: string;
  personName: string;
  description: string | null;
  amount: string;
  source: PaymentLinkSource | string;
  createdAt: string;
  paidAt: string | null;
  status: "open" | "paid" | "cancelled" | string;
  expired: boolean;
  url: string;
}

export interface TreasuryBalance {
  /** The `detailAccountId` of a cash box or bank account. */
  detailId: string;
  balance: string;
}

const text = z.string();
const docNumber = z.union([z.number(), text]);

const balanceListSchema = wireList(wireRecord<TreasuryBalance>({ detailId: text, balance: rialText }));
const chequePageSchema = wireRecord<{ items: Cheque[]; sum: string }>({
  items: z.array(
    z.object({ id: entityId, direction: text, status: text, number: text, dueDate: isoDateText, amount: rialText }).passthrough(),
  ),
});
const pettyClaimListSchema = wireList(
  wireRecord<PettyClaim>({ id: entityId, number: z.number(), date: isoDateText, total: rialText, status: text }),
);
const txnPageSchema = wireRecord<{ items: TreasuryTxnRow[] }>({
  items: z.array(z.object({ id: entityId, number: docNumber, date: isoDateText, total: rialText, status: text }).passthrough()),
});
const paymentConfigSchema = wireRecord<PaymentConfig>({ bankAccountId: entityId.nullable() });
const paymentLinkListSchema = wireList(wireRecord<PaymentLink>({ id: entityId, amount: rialText, status: text, url: text }));
const shiftSchema = wireRecord<CashShift>({ id: entityId, number: z.number(), cashBoxId: entityId });
const shiftReportSchema = wireRecord<ShiftReport>({ expectedCash: rialText });
const reconcileSchema = wireRecord<ReconcileView>({
  bookBalance: rialText,
  statementBalance: rialText,
  unmatchedStatement: z.array(z.object({ id: entityId, amount: rialText }).passthrough()),
  unmatchedBook: z.array(z.object({ id: entityId, amount: rialText }).passthrough()),
});
const suggestionListSchema = wireList(
  wireRecord<MatchSuggestion>({ statementId: entityId, book: z.array(z.object({ id: entityId }).passthrough()) }),
);

/**
 * The keys of the treasury pages. Each family is its first member, so a
 * family key reaches every filter of it; the point of sale reads the open
 * shift under the same `shiftCurrent` key.
 */
export const treasuryKeys = {
  balances: ["treasury-balances"] as const,
  cheques: ["cheques"] as const,
  pettyClaims: ["petty-claims"] as const,
  txns: ["treasury-txns"] as const,
  paymentConfig: ["payment-config"] as const,
  paymentLinks: ["payment-links"] as const,
  shiftCurrent: ["shift-current"] as const,
  shifts: ["shifts"] as const,
  shiftReport: (id: string) => ["shift-report", id] as const,
  reconcile: ["reconcile"] as const,
  reconcileAi: ["reconcile-ai"] as const,
};

/** The balance of every cash box and bank account, by its subsidiary-ledger entry. */
export const treasuryBalancesQuery = () =>
  queryOptions({ queryKey: treasuryKeys.balances, queryFn: () => apiRead(balanceListSchema, "/treasury/balances") });

export const CHEQUE_TAKE = 500;

/** Cheques of one direction, by status ("" for all) and due date. */
export const chequesQuery = (direction: "in" | "out", status: string, dueTo: string | null) =>
  queryOptions({
    queryKey: [...treasuryKeys.cheques, direction, status, dueTo],
    queryFn: () =>
      apiRead(chequePageSchema, "/treasury/cheques", {
        query: { direction, status: status || undefined, dueTo: dueTo ?? undefined, take: CHEQUE_TAKE },
      }),
  });

export const pettyClaimsQuery = () =>
  queryOptions({ queryKey: treasuryKeys.pettyClaims, queryFn: () => apiRead(pettyClaimListSchema, "/finance/petty-claims") });

export const TXN_TAKE = 200;

/** Treasury documents, all or of one type (""). */
export const treasuryTxnsQuery = (type: string) =>
  queryOptions({
    queryKey: [...treasuryKeys.txns, type],
    queryFn: () => apiRead(txnPageSchema, "/treasury/txns", { query: { type: type || undefined, take: TXN_TAKE } }),
  });

export const paymentConfigQuery = () =>
  queryOptions({ queryKey: treasuryKeys.paymentConfig, queryFn: () => apiRead(paymentConfigSchema, "/payments/config") });

export const paymentLinksQuery = () =>
  queryOptions({ queryKey: treasuryKeys.paymentLinks, queryFn: () => apiRead(paymentLinkListSchema, "/payment-links") });

/** The open shift, null when none is open. */
export const currentShiftQuery = () =>
  queryOptions({
    queryKey: treasuryKeys.shiftCurrent,
    queryFn: async () => (await apiRead(shiftSchema.nullish(), "/treasury/shifts/current")) ?? null,
  });

export const shiftsQuery = () =>
  queryOptions({ queryKey: treasuryKeys.shifts, queryFn: () => apiRead(wireList(shiftSchema), "/treasury/shifts") });

/** The running figures of one shift. */
export const shiftReportQuery = (id: string) =>
  queryOptions({ queryKey: treasuryKeys.shiftReport(id), queryFn: () => apiRead(shiftReportSchema, `/treasury/shifts/${id}/report`) });

/** The reconciliation of one bank account. */
export const reconcileQuery = (bankId: string) =>
  queryOptions({ queryKey: [...treasuryKeys.reconcile, bankId], queryFn: () => apiRead(reconcileSchema, `/treasury/reconcile/${bankId}`) });

/** The assistant's match suggestions for one bank account. */
export const reconcileSuggestionsQuery = (bankId: string) =>
  queryOptions({
    queryKey: [...treasuryKeys.reconcileAi, bankId],
    queryFn: () => apiRead(suggestionListSchema, `/ai/bank-suggestions/${bankId}`),
  });

/** Every key an added cash box, bank account or terminal changes. */
export const TREASURY_PLACE_KEYS = [CASHBOXES_KEY, BANKS_KEY, POS_TERMINALS_KEY, treasuryKeys.balances] as const;

/** A place was added: every screen's places and the balances are marked stale, without waiting. */
function placesWritten(qc: QueryClient): void {
  void invalidateAfterWrite(qc, ...TREASURY_PLACE_KEYS);
}

/** The body of POST /treasury/cashboxes. */
export interface CashBoxBody {
  name: string;
  kind: "cash" | "petty";
}

/** POST /treasury/cashboxes: a new cash box or petty-cash box. */
export async function addCashBox(qc: QueryClient, body: CashBoxBody): Promise<void> {
  await apiRequest("/treasury/cashboxes", { method: "POST", body });
  placesWritten(qc);
}

/** POST /treasury/banks: a new bank account; only the members that hold text are sent (`bankBody`). */
export async function addBankAccount(qc: QueryClient, body: Partial<BankForm>): Promise<void> {
  await apiRequest("/treasury/banks", { method: "POST", body });
  placesWritten(qc);
}

/** The body of POST /treasury/pos: a card reader and the bank account it pays into. */
export interface PosTerminalBody {
  name: string;
  bankAccountId: string;
}

/** POST /treasury/pos: a new card reader. */
export async function addPosTerminal(qc: QueryClient, body: PosTerminalBody): Promise<void> {
  await apiRequest("/treasury/pos", { method: "POST", body });
  placesWritten(qc);
}

/** The body of PUT /payments/config: the merchant id only when typed (it is never read back). */
export interface PaymentConfigBody {
  bankAccountId: string | null;
  portalEnabled: boolean;
  zarinpalMerchant?: string;
}

/** PUT /payments/config: the gateway and the portal; the settings are marked stale without waiting. */
export async function savePaymentConfig(qc: QueryClient, body: PaymentConfigBody): Promise<void> {
  await apiRequest("/payments/config", { method: "PUT", body });
  void invalidateAfterWrite(qc, treasuryKeys.paymentConfig);
}

/** POST /payment-links: a payment link for a person, answered with its address; the list is marked stale without waiting. */
export async function createPaymentLink(qc: QueryClient, body: PaymentLinkRequest): Promise<{ url: string }> {
  const answer = await apiRequest<{ url: string }>("/payment-links", { method: "POST", body });
  void invalidateAfterWrite(qc, treasuryKeys.paymentLinks);
  return answer;
}

/** POST /payment-links/remind: texts every debtor above `minBalance` (rial text) a link; answers how many. */
export async function remindDebtors(qc: QueryClient, body: { minBalance: string }): Promise<{ sent: number }> {
  const answer = await apiRequest<{ sent: number }>("/payment-links/remind", { method: "POST", body });
  void invalidateAfterWrite(qc, treasuryKeys.paymentLinks);
  return answer;
}

/** POST /payment-links/{id}/cancel: the link can no longer be paid. */
export async function cancelPaymentLink(qc: QueryClient, id: string): Promise<void> {
  await apiRequest(`/payment-links/${id}/cancel`, { method: "POST" });
  await invalidateAfterWrite(qc, treasuryKeys.paymentLinks);
}

/** The body of POST /treasury/cheques/{id}/action, sent with its key: where the money goes, when the action has a place. */
export interface ChequeActionBody {
  action: ChequeAction;
  date: IsoDate | null;
  description?: string;
  cashBoxId: string | null;
  bankAccountId: string | null;
}

/** The keyed request that moves a cheque on (deposit, clear, bounce, return, cancel). */
export const chequeActionRequest = (id: string, body: ChequeActionBody): MoneyRequest => ({
  path: `/treasury/cheques/${id}/action`,
  body: { ...body },
});

/** After a cheque moved on: the cheque lists. */
export const chequesWritten = (qc: QueryClient) => invalidateAfterWrite(qc, treasuryKeys.cheques);

/** The keyed request that records a receipt, a payment or a transfer. */
export const treasuryTxnRequest = (body: Omit<TreasuryTxn, "opId">): MoneyRequest => ({ path: "/treasury/txns", body: { ...body } });

/** After a treasury document was recorded or voided: the documents' lists. */
export const treasuryTxnsWritten = (qc: QueryClient) => invalidateAfterWrite(qc, treasuryKeys.txns);

/** POST /treasury/txns/{id}/void: voids a treasury document; the lists are marked stale without waiting. */
export async function voidTreasuryTxn(qc: QueryClient, id: string): Promise<void> {
  await apiRequest(`/treasury/txns/${id}/void`, { method: "POST" });
  void treasuryTxnsWritten(qc);
}

/** After a petty-cash claim was saved, posted or voided: the claims. */
export const pettyClaimsWritten = (qc: QueryClient) => invalidateAfterWrite(qc, treasuryKeys.pettyClaims);

/** POST /finance/petty-claims (a new claim) or PUT /finance/petty-claims/{id}; the claims are marked stale without waiting. */
export async function savePettyClaim(qc: QueryClient, id: string | null, body: PettyClaimBody): Promise<void> {
  if (id) await apiRequest(`/finance/petty-claims/${id}`, { method: "PUT", body });
  else await apiRequest("/finance/petty-claims", { method: "POST", body });
  void pettyClaimsWritten(qc);
}

/** The body of POST /finance/petty-claims/{id}/post: the fund's replenishment and where it is paid from, or null for none. */
export interface PettyPostBody {
  replenish: PayoutFields | null;
}

/** The keyed request that posts a petty-cash claim's voucher (and replenishes the fund). */
export const postPettyClaimRequest = (id: string, body: PettyPostBody): MoneyRequest => ({
  path: `/finance/petty-claims/${id}/post`,
  body: { ...body },
});

/** POST /finance/petty-claims/{id}/void: voids a claim; the claims are marked stale without waiting. */
export async function voidPettyClaim(qc: QueryClient, id: string): Promise<void> {
  await apiRequest(`/finance/petty-claims/${id}/void`, { method: "POST" });
  void pettyClaimsWritten(qc);
}

/** After a shift opened or closed: the open shift and the list. */
export const shiftsWritten = (qc: QueryClient) => invalidateAfterWrite(qc, treasuryKeys.shiftCurrent, treasuryKeys.shifts);

/** The body of POST /treasury/shifts: the box (the service's default when left out) and the cash in it, as rial text. */
export interface OpenShiftBody {
  cashBoxId?: string;
  openingCash: string;
}

/** POST /treasury/shifts: opens a shift; the shifts are marked stale without waiting. */
export async function openShift(qc: QueryClient, body: OpenShiftBody): Promise<void> {
  await apiRequest("/treasury/shifts", { method: "POST", body });
  void shiftsWritten(qc);
}

/**
 * POST /treasury/shifts/{id}/close: closes a shift with the cash counted (rial
 * text); a difference is booked by the service. The closing dialog marks the
 * shifts stale as it closes (`shiftsWritten`), sent or not.
 */
export function closeShift(id: string, body: { countedCash: string }): Promise<unknown> {
  return apiRequest(`/treasury/shifts/${id}/close`, { method: "POST", body });
}

/** After the reconciliation changed: the view, and the suggestions too when asked. */
function reconcileWritten(qc: QueryClient, suggestions = false): void {
  void invalidateAfterWrite(qc, treasuryKeys.reconcile, ...(suggestions ? [treasuryKeys.reconcileAi] : []));
}

/** POST /treasury/reconcile/match: pairs a statement line with a book line. */
export async function matchStatementLine(qc: QueryClient, body: { statementLineId: string; voucherLineId: string }): Promise<void> {
  await apiRequest("/treasury/reconcile/match", { method: "POST", body });
  reconcileWritten(qc, true);
}

/** POST /treasury/reconcile/import: adds the bank statement's lines; answers how many. */
export async function importStatement(qc: QueryClient, body: { bankAccountId: string; lines: StatementLine[] }): Promise<{ imported: number }> {
  const answer = await apiRequest<{ imported: number }>("/treasury/reconcile/import", { method: "POST", body });
  reconcileWritten(qc);
  return answer;
}

/** POST /treasury/reconcile/{bankId}/auto: matches what agrees by amount and date; answers how many. */
export async function autoMatchStatement(qc: QueryClient, bankId: string): Promise<{ matched: number }> {
  const answer = await apiRequest<{ matched: number }>(`/treasury/reconcile/${bankId}/auto`, { method: "POST" });
  reconcileWritten(qc);
  return answer;
}
