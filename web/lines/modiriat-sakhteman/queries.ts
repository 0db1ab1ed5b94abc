import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { JalaliMonth } from "@/framework/value";
import type { BuildingExpense, BuildingStatement } from "./BuildingFundPage";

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
