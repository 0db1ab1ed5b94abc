import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import type { Promotion } from "@/framework/promotions";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import { normalizePromotion, type PromotionRow } from "./normalize";

/** The promotion rules as the service lists them. */
export const promotionListSchema = wireList(wireRecord<PromotionRow>({ id: entityId, kind: z.string() }));

/** The key of every rule, as the promotions page lists them. */
export const promotionsKey = ["promotions"] as const;

/** The key of the rules in force now. */
export const activePromotionsKey = ["promotions-active"] as const;

/** The rules in force, ready for the point of sale to price its cart (no answer reads as none). */
export const activePromotionsQuery = () =>
  queryOptions({
    queryKey: activePromotionsKey,
    queryFn: async (): Promise<Promotion[]> => {
      const rows = await apiRead(promotionListSchema.nullish(), "/promotions/active");
      return (rows ?? []).map(normalizePromotion);
    },
    staleTime: 60_000,
    refetchInterval: 300_000,
  });
