import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import { EDITION } from "@/framework/edition";
import { activePromotionsKey, activePromotionsQuery, promotionsKey } from "./queries";

export const PROMOTIONS_KEY = promotionsKey;
export const ACTIVE_PROMOTIONS_KEY = activePromotionsKey;

/**
 * The promotions in force, for the point of sale to price its cart with
 * `evaluatePromotions`. Asked only when the edition offers promotions and the
 * user may read sales.
 */
export function useActivePromotions() {
  const { can } = useSession();
  const enabled = EDITION.modules.includes("promotions") && can("sales.read");
  return useQuery({ ...activePromotionsQuery(), enabled });
}
