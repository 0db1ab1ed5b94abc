import { useQuery } from "@tanstack/react-query";
import { apiRequest } from "@/frame/api";
import { useSession } from "@/frame/session";
import { EDITION } from "@/framework/edition";
import type { Promotion } from "@/framework/promotions";
import { normalizePromotion, type PromotionRow } from "./normalize";

export const PROMOTIONS_KEY = ["promotions"] as const;
export const ACTIVE_PROMOTIONS_KEY = ["promotions-active"] as const;

/**
 * The promotions in force, for the point of sale to price its cart with
 * `evaluatePromotions`. Asked only when the edition offers promotions and the
 * user may read sales.
 */
export function useActivePromotions() {
  const { can } = useSession();
  const enabled = EDITION.modules.includes("promotions") && can("sales.read");
  return useQuery({
    queryKey: ACTIVE_PROMOTIONS_KEY,
    queryFn: async (): Promise<Promotion[]> => {
      const rows = await apiRequest<PromotionRow[]>("/promotions/active");
      return (rows ?? []).map(normalizePromotion);
    },
    enabled,
    staleTime: 60_000,
    refetchInterval: 300_000,
  });
}
