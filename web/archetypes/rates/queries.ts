import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { RATE_RULES_KEY, VALUATION_KEY } from "./model";
import type { RateRule, Valuation } from "./model";

/** GET /x/rates/items, kept as sent; the page reads its members. */
export const rateRulesQuery = () => queryOptions({ queryKey: RATE_RULES_KEY, queryFn: () => apiRead(wireList(wireRecord<RateRule>({})), "/x/rates/items") });

/** GET /x/rates/valuation, kept as sent; the page reads its members. */
export const valuationQuery = () => queryOptions({ queryKey: VALUATION_KEY, queryFn: () => apiRead(wireRecord<Valuation>({}), "/x/rates/valuation") });
