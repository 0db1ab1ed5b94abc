import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { EntityId } from "@/shared/vocabulary";

export interface PurchaseForPricing {
  id: EntityId;
  number: string;
  supplier: string;
  date: string;
  lines: number;
}

export interface RepriceRow {
  itemId: EntityId;
  name: string;
  cost: string;
  oldPrice: string;
  newPrice: string;
}

export const PURCHASES_KEY = ["zivar-purchases"] as const;
const purchaseForPricingSchema = wireRecord<PurchaseForPricing>({
  id: entityId,
  number: z.string(),
  supplier: z.string(),
  date: z.string(),
  lines: z.number(),
});

export const purchasesQuery = () =>
  queryOptions({ queryKey: PURCHASES_KEY, queryFn: () => apiRead(wireList(purchaseForPricingSchema), "/zivar/purchases") });

/** Repricing the pieces of a purchase: their cost times the multiplier, rounded to `roundTo` rials (text). */
export interface RepriceBody {
  invoiceId: string;
  multiplier: number;
  roundTo: string;
}

/** POST /zivar/reprice/preview: each piece's old and new price, nothing changed. */
export const previewReprice = (body: RepriceBody) => apiRequest<RepriceRow[]>("/zivar/reprice/preview", { method: "POST", body });

/** POST /zivar/reprice: the new prices set; answers how many changed. */
export async function applyReprice(qc: QueryClient, body: RepriceBody): Promise<{ changed: number }> {
  const answer = await apiRequest<{ changed: number }>("/zivar/reprice", { method: "POST", body });
  await invalidateAfterWrite(qc, PURCHASES_KEY);
  return answer;
}
