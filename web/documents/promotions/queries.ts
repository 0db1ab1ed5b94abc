import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import type { RialAmount } from "@/framework/value";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import { activePromotionsKey, activePromotionsQuery, promotionListSchema, promotionsKey } from "@/shared/promotions/queries";
import type { PromotionInput } from "./form";

/** A row of GET /promotions/report; amounts as decimal strings. */
export interface PromotionReportRow {
  id: string;
  name: string;
  invoices: number;
  sales: string | RialAmount;
  discount: string | RialAmount;
}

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

/**
 * PUT /promotions/{id} for a promotion being edited, POST /promotions for a
 * new one; the rules and those in force now go stale.
 */
export async function savePromotion(qc: QueryClient, id: string | null, body: PromotionInput): Promise<void> {
  if (id !== null) await apiRequest(`/promotions/${id}`, { method: "PUT", body });
  else await apiRequest("/promotions", { method: "POST", body });
  await invalidateAfterWrite(qc, promotionKeys.all, promotionKeys.active);
}
