import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { JalaliMonth } from "@/framework/value";
import { type MoneyRequest } from "@/shared/settlement";
import type { SettlementWrite } from "@/shared/settlement";

export interface BuildingExpense {
  id: string;
  createdAt: string;
  cat: string;
  label: string;
  description: string;
  amount: string;
  fromReserve: boolean;
  sharedTo: "owner" | "resident" | null;
}

export interface BuildingStatement {
  year: number;
  month: number;
  opening: string;
  collected: string;
  donations: string;
  spent: string;
  closing: string;
  byCat: { cat: string; label: string; amount: string }[];
  reservePct: number;
  reserve: string;
  outstanding: string;
  expenses: BuildingExpense[];
}

export const BUILDING_STATEMENT_KEY = "building-statement";

/** The statement's cache key: the month asked for, empty for the first load. */
export function statementKey(asked: JalaliMonth | null) {
  return [BUILDING_STATEMENT_KEY, asked ? { y: asked.year, m: asked.month } : {}] as const;
}

/** An expense; a share the page has no word for is shown as it came. */
const expenseSchema = wireRecord<BuildingExpense>({
  id: entityId,
  createdAt: z.string(),
  cat: z.string(),
  label: z.string(),
  description: z.string(),
  amount: rialText,
  fromReserve: z.boolean(),
  sharedTo: z.string().nullable(),
});

const statementSchema = wireRecord<BuildingStatement>({
  year: z.number().int(),
  month: z.number().int().min(1).max(12),
  opening: rialText,
  collected: rialText,
  donations: rialText,
  spent: rialText,
  closing: rialText,
  byCat: wireList(wireRecord<BuildingStatement["byCat"][number]>({ cat: z.string(), label: z.string(), amount: rialText })),
  reservePct: z.number(),
  reserve: rialText,
  outstanding: rialText,
  expenses: wireList(expenseSchema),
});

/** One month's statement; without a month the service answers with the current one. */
export const statementQuery = (asked: JalaliMonth | null) =>
  queryOptions({
    queryKey: statementKey(asked),
    queryFn: () =>
      apiRead(statementSchema, "/modiriat-sakhteman/statement", {
        query: asked ? { year: asked.year, month: asked.month } : {},
      }),
  });

/** A building expense: its category and description, the amount, whether the reserve pays it, and how it is shared out. */
export type BuildingExpenseBody = {
  cat: string;
  description: string;
  amount: string;
  fromReserve: boolean;
  share: { method: string; billTo: string; dueDate: string | null } | null;
};

/** POST /modiriat-sakhteman/expenses: the expense paid (the settlement's own request), shared out to the units when asked. */
export const buildingExpenseRequest = (body: BuildingExpenseBody): MoneyRequest => ({ path: "/modiriat-sakhteman/expenses", body });

/** `buildingExpenseRequest` settled, its payment lines under `payments`; `[[BUILDING_STATEMENT_KEY]]` and the dashboard go stale after it. */
export const buildingExpenseSettlement = (body: BuildingExpenseBody): SettlementWrite => ({ ...buildingExpenseRequest(body), member: "payments", invalidate: [[BUILDING_STATEMENT_KEY]] });
