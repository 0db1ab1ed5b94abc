import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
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
