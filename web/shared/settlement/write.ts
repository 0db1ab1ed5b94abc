import type { QueryClient, QueryKey } from "@tanstack/react-query";
import { invalidateAfterWrite } from "@/frame/api";

/** The body member a settlement's payment lines go under. */
export type PaymentMember = "payments" | "deposit" | "refund" | "prepay" | "passPayments" | "downPayment" | "lines";

/**
 * A write that is settled: the request the settlement sends (its payment
 * lines under `member`, with the one key of the submission) and what goes
 * stale after it. Built only by the named function of the resource it
 * writes (`sellPackageSettlement(pkg, customer)` in the line's `queries.ts`);
 * the settlement pieces take it whole and never see a path of their own.
 */
export interface SettlementWrite {
  path: string;
  method?: "POST" | "PUT" | "PATCH";
  /** The rest of the request's body (the payment lines are added under `member`). */
  body?: Record<string, unknown>;
  member: PaymentMember;
  /** The cached answers the write makes stale (the dashboard always follows). */
  invalidate: readonly QueryKey[];
}

/** After a settled write went through: what it named goes stale, and the dashboard. */
export function settleWrite(qc: QueryClient, write: Pick<SettlementWrite, "invalidate">): Promise<void> {
  return invalidateAfterWrite(qc, ...write.invalidate);
}

/** The write sent with no payment lines at all: its body as it stands (nothing to settle). */
export function unsettledRequest(write: SettlementWrite): { path: string; method?: SettlementWrite["method"]; body: Record<string, unknown> } {
  return { path: write.path, ...(write.method ? { method: write.method } : {}), body: { ...write.body } };
}
