import { queryOptions, useQuery, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, quantityValue, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { EntityId } from "@/shared/vocabulary";
import { RATES_KEY, RATES_REFRESH_MS, RATE_RULES_KEY, VALUATION_KEY } from "./model";
import type { RateBoardRow, RateQuote, RateQuoteLine, RateRule, Valuation, ValuationRow } from "./model";
import type { SettlementWrite } from "@/shared/settlement";

const optionalText = z.string().nullable().optional();

/** A commodity on the board; its rates may be empty when none was recorded. */
const boardRowSchema = wireRecord<RateBoardRow>({
  code: z.string(),
  name: z.string(),
  unit: z.string(),
  buy: optionalText,
  sell: optionalText,
  changePct: z.number().nullable().optional(),
  at: optionalText,
  stale: z.boolean().nullable().optional(),
});

/** An item's pricing rule: its percentages are drawn ("۱۵٪"), so they must be numbers. */
const ruleSchema = wireRecord<RateRule>({
  itemId: entityId,
  name: z.string(),
  code: z.string(),
  wageBp: z.number(),
  wagePerUnit: optionalText,
  profitBp: z.number(),
  buyDeductionBp: z.number(),
});

const quoteLineSchema = wireRecord<RateQuoteLine>({
  itemId: entityId,
  name: z.string(),
  qty: quantityValue,
  unit: optionalText,
});

/** The service's quote: its total becomes the amount to settle, so it must be whole rials. */
const quoteSchema = wireRecord<RateQuote>({ total: rialText, lines: z.array(quoteLineSchema) });

const valuationSchema = wireRecord<Valuation>({
  rows: z.array(wireRecord<ValuationRow>({ itemId: entityId, name: z.string(), qty: quantityValue })),
  market: z.string(),
  book: z.string(),
  diff: z.string(),
});

export const rateKeys = {
  board: RATES_KEY,
  rules: RATE_RULES_KEY,
  valuation: VALUATION_KEY,
  quote: (lines: { itemId: EntityId; qty: string }[]) =>
    ["rate-quote", "sell", lines.map((l) => `${l.itemId}:${l.qty}`).join(",")] as const,
};

/** GET /x/rates: the day's rate board, asked again every minute so a rate turning stale shows. */
export const rateBoardQuery = () =>
  queryOptions({
    queryKey: rateKeys.board,
    queryFn: () => apiRead(wireList(boardRowSchema), "/x/rates"),
    refetchInterval: RATES_REFRESH_MS,
  });

/** GET /x/rates/items: how each item is priced from its commodity. */
export const rateRulesQuery = () =>
  queryOptions({ queryKey: rateKeys.rules, queryFn: () => apiRead(wireList(ruleSchema), "/x/rates/items") });

/** GET /x/rates/valuation: the stock at today's rates against its book value. */
export const valuationQuery = () =>
  queryOptions({ queryKey: rateKeys.valuation, queryFn: () => apiRead(valuationSchema, "/x/rates/valuation") });

/** POST /x/rates/quote: the sale of these lines at today's rates, priced by the service (a read, not a write). */
export const rateQuoteQuery = (lines: { itemId: EntityId; qty: string }[]) =>
  queryOptions({
    queryKey: rateKeys.quote(lines),
    queryFn: () => apiRead(quoteSchema, "/x/rates/quote", { method: "POST", body: { lines } }),
    retry: false,
  });

/** The day's rate board, refreshed every minute (the pages that show the board share it). */
export const useRateBoard = () => useQuery(rateBoardQuery());

/** POST /x/rates/commodities: a base commodity rates are kept for (its Latin code, unit, how long a rate holds, whether it is public). */
export async function addCommodity(
  qc: QueryClient,
  body: { code: string; name: string; unit: string; maxAgeMin: number; isPublic: boolean },
): Promise<void> {
  await apiRequest("/x/rates/commodities", { method: "POST", body });
  await invalidateAfterWrite(qc, rateKeys.board);
}

/** POST /x/rates: today's buy and sell rate of a commodity (whole rials); the stock's valuation follows it. */
export async function recordRate(qc: QueryClient, body: { code: string; buy: string; sell: string }): Promise<void> {
  await apiRequest("/x/rates", { method: "POST", body });
  await invalidateAfterWrite(qc, rateKeys.board, rateKeys.valuation);
}

/** The path of a priced sale or purchase (the settlement posts it with its payments). */
export const rateTradePath = (side: "sell" | "buy") => (side === "sell" ? "/x/rates/sell" : "/x/rates/buy");

/** Body of an item's price rule: its commodity, wage, profit and buy deduction in basis points; a wage per unit (whole rials) when given. */
export type RateRuleBody = { code: string; wageBp: number; profitBp: number; buyDeductionBp: number; wagePerUnit?: string };

/** PUT /x/rates/items/{id}: how an item is priced from its commodity's rate. */
export async function saveRateRule(qc: QueryClient, itemId: EntityId, body: RateRuleBody): Promise<void> {
  await apiRequest(`/x/rates/items/${encodeURIComponent(String(itemId))}`, { method: "PUT", body });
  await invalidateAfterWrite(qc, rateKeys.rules);
}

/** A trade at the board's rates, settled: the payment lines under `payments`; the valuation goes stale after it. */
export const rateTradeSettlement = (side: "sell" | "buy", body: Record<string, unknown>): SettlementWrite => ({ path: rateTradePath(side), body, member: "payments", invalidate: [rateKeys.valuation] });
