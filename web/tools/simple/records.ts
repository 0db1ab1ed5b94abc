import { todayIso } from "@/frame/ui";
import { payoutFields, type PayoutSource } from "@/shared/treasury/payout";

/** The money line of a simple record: the amount with the place's own id only. */
export function simpleMoneyLine(amount: bigint, source: PayoutSource) {
  return { ...payoutFields(source), amount: amount.toString() };
}

/** What a simple record is: money in, money out, or an expense. */
export type SimpleRecordMode = "receipt" | "payment" | "expense";

/**
 * The request of a simple money record: an expense to /simple/expense with the
 * money line's members in its body, a receipt or payment as a treasury
 * transaction of one line. Dated today.
 */
export function simpleRecordRequest(
  mode: SimpleRecordMode,
  record: { categoryKey?: string | null; personId?: string | null; description: string; line: Record<string, unknown> },
) {
  return mode === "expense"
    ? { path: "/simple/expense", body: { categoryKey: record.categoryKey ?? null, date: todayIso(), description: record.description, ...record.line } }
    : { path: "/treasury/txns", body: { type: mode, date: todayIso(), personId: record.personId ?? null, description: record.description, lines: [record.line] } };
}
