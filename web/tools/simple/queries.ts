import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, invalidateAfterWrite } from "@/frame/api";
import { instantText, rialText } from "@/frame/api/answerShapes";
import { wireList, wireRecord } from "@/framework/value/wire";
import type { ExpenseCategory, SimpleToday } from "./model";

export const SIMPLE_TODAY_KEY = ["simple", "today"] as const;

export const simpleKeys = {
  today: SIMPLE_TODAY_KEY,
  expenseCategories: ["simple", "expense-categories"] as const,
};

/** GET /simple/today: the day's figures in rials and what was recorded. */
const todaySchema = wireRecord<SimpleToday>({
  sold: z.object({ amount: rialText }).passthrough(),
  bought: z.object({ amount: rialText }).passthrough(),
  received: rialText,
  paid: rialText,
  spent: rialText,
  cash: rialText,
  theyOweUs: rialText,
  weOwe: rialText,
  feed: z.array(z.object({ id: z.string(), text: z.string(), at: instantText }).passthrough()).nullable().optional(),
});

const categoriesSchema = wireList(wireRecord<ExpenseCategory>({ key: z.string(), title: z.string() }));

export const simpleTodayQuery = () => queryOptions({ queryKey: simpleKeys.today, queryFn: () => apiRead(todaySchema, "/simple/today") });

export const expenseCategoriesQuery = () =>
  queryOptions({ queryKey: simpleKeys.expenseCategories, queryFn: () => apiRead(categoriesSchema, "/simple/expense-categories") });

/** After a simple record (an expense, a receipt, a payment) went through: today's figures and the dashboard go stale. */
export const simpleRecordWritten = (qc: QueryClient) => invalidateAfterWrite(qc, simpleKeys.today);
