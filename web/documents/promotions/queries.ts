import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import type { Promotion } from "@/framework/promotions";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import { normalizePromotion, type PromotionRow } from "./normalize";
import type { PromotionReportRow } from "./PromotionsReport";

const promotionListSchema = wireList(wireRecord<PromotionRow>({ id: entityId, kind: z.string() }));
const reportSchema = wireList(wireRecord<PromotionReportRow>({ id: entityId, name: z.string(), invoices: z.number() }));

/** The keys of the promotions: the rules, those in force now, and the report by period. */
export const promotionKeys = {
  all: ["promotions"] as const,
  active: ["promotions-active"] as const,
  report: (from: string | null, to: string | null) => ["promotions-report", from, to] as const,
};

/** Every rule, as the promotions page lists it. */
export const promotionsQuery = () =>
  queryOptions({ queryKey: promotionKeys.all, queryFn: () => apiRead(promotionListSchema, "/promotions") });

/** The rules in force, ready for the point of sale to price its cart (no answer reads as none). */
export const activePromotionsQuery = () =>
  queryOptions({
    queryKey: promotionKeys.active,
    queryFn: async (): Promise<Promotion[]> => {
      const rows = await apiRead(promotionListSchema.nullish(), "/promotions/active");
      return (rows ?? []).map(normalizePromotion);
    },
    staleTime: 60_000,
    refetchInterval: 300_000,
  });

/** What the promotions cost in a period. */
export const promotionsReportQuery = (from: string | null, to: string | null) =>
  queryOptions({
    queryKey: promotionKeys.report(from, to),
    queryFn: () => apiRead(reportSchema, "/promotions/report", { query: { from, to } }),
  });
