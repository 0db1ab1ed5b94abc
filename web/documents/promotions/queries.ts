import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import { activePromotionsKey, activePromotionsQuery, promotionListSchema, promotionsKey } from "@/shared/promotions/queries";
import type { PromotionReportRow } from "./PromotionsReport";

const reportSchema = wireList(wireRecord<PromotionReportRow>({ id: entityId, name: z.string(), invoices: z.number() }));

/** The keys of the promotions: the rules, those in force now, and the report by period. */
export const promotionKeys = {
  all: promotionsKey,
  active: activePromotionsKey,
  report: (from: string | null, to: string | null) => ["promotions-report", from, to] as const,
};

/** Every rule, as the promotions page lists it. */
export const promotionsQuery = () =>
  queryOptions({ queryKey: promotionKeys.all, queryFn: () => apiRead(promotionListSchema, "/promotions") });

export { activePromotionsQuery };

/** What the promotions cost in a period. */
export const promotionsReportQuery = (from: string | null, to: string | null) =>
  queryOptions({
    queryKey: promotionKeys.report(from, to),
    queryFn: () => apiRead(reportSchema, "/promotions/report", { query: { from, to } }),
  });
