import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import type { MoneyRequest, SettlementWrite } from "@/shared/settlement";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { LoanDraw, LoanFundMember, LoanFundState } from "./model";

export const FUND_STATE_KEY = ["fund-state"] as const;
const loanFundMemberSchema = wireRecord<LoanFundMember>({
  id: entityId,
  name: z.string(),
  shares: z.number(),
  monthly: rialText,
  paid: rialText,
  months: z.number(),
  arrears: rialText,
  loan: wireRecord({ id: entityId, remaining: rialText, schedule: wireList(wireRecord({ amount: rialText, paid: rialText })) }).nullable(),
  wonThisRound: z.boolean(),
});

const loanDrawSchema = wireRecord<LoanDraw>({
  id: entityId,
  round: z.number(),
  winner: z.string(),
  winnerId: entityId,
  random: z.string(),
  createdAt: z.string(),
  loanId: entityId.nullable(),
});

const loanFundStateSchema = wireRecord<LoanFundState>({
  round: z.number(),
  s: wireRecord({ perShare: rialText, feeBp: z.number(), installments: z.number() }),
  totalDeposits: rialText,
  outstanding: rialText,
  available: rialText,
  members: wireList(loanFundMemberSchema),
  draws: wireList(loanDrawSchema),
});

export const fundStateQuery = () =>
  queryOptions({ queryKey: FUND_STATE_KEY, queryFn: () => apiRead(loanFundStateSchema, "/sandogh/state") });

/** A loan paid out to a member: its amount (whole rials as text), the instalments, and the draw that chose them. */
export interface LoanBody {
  memberId: string;
  amount: string;
  installments: number;
  drawId: string | null | undefined;
}

/** POST /sandogh/loans, settled (the payout in `payments`); the fund's state goes stale after it. */
export const loanRequest = (body: LoanBody): MoneyRequest => ({ path: "/sandogh/loans", body: { ...body } });

/** POST /sandogh/members: a person joins the fund with so many shares. */
export async function addFundMember(qc: QueryClient, body: { personId: string | number; shares: number }): Promise<void> {
  await apiRequest("/sandogh/members", { method: "POST", body });
  await invalidateAfterWrite(qc, FUND_STATE_KEY);
}

/** POST /sandogh/draws: the month's loan draw; answers the winner and the random number drawn. */
export async function runLoanDraw(qc: QueryClient): Promise<{ winner: string; random: string }> {
  const answer = await apiRequest<{ winner: string; random: string }>("/sandogh/draws", { method: "POST" });
  await invalidateAfterWrite(qc, FUND_STATE_KEY);
  return answer;
}

/** POST /sandogh/members/{id}/deposits, settled: a member's monthly deposit. */
export const depositPath = (memberId: string) => `/sandogh/members/${encodeURIComponent(memberId)}/deposits`;

/** POST /sandogh/loans/{id}/repayments, settled: an instalment of a loan. */
export const repaymentPath = (loanId: string) => `/sandogh/loans/${encodeURIComponent(loanId)}/repayments`;

/** `loanRequest` settled, its payment lines under `payments`; `[FUND_STATE_KEY]` and the dashboard go stale after it. */
export const loanSettlement = (body: LoanBody): SettlementWrite => ({ ...loanRequest(body), member: "payments", invalidate: [FUND_STATE_KEY] });

/** A member's deposit received, settled: the lines under `payments`; the fund goes stale after it. */
export const depositSettlement = (memberId: string): SettlementWrite => ({ path: depositPath(memberId), body: {}, member: "payments", invalidate: [FUND_STATE_KEY] });

/** An instalment of a loan repaid, settled: the lines under `payments`; the fund goes stale after it. */
export const repaymentSettlement = (loanId: string): SettlementWrite => ({ path: repaymentPath(loanId), body: {}, member: "payments", invalidate: [FUND_STATE_KEY] });
