import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, isoDateText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { TreasuryBalance } from "./AccountsPage";
import type { Cheque } from "./cheques";
import type { PaymentConfig, PaymentLink } from "./PaymentLinksPage";
import type { PettyClaim } from "./petty";
import type { MatchSuggestion, ReconcileView } from "./ReconcilePage";
import type { CashShift, ShiftReport } from "./ShiftsPage";
import type { TreasuryTxnRow } from "./transactions";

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
