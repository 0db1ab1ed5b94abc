import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import { lookupKeys } from "@/shared/lookups/queries";

/** Body of POST /pricing/preview: which items, from which base, by how much and rounded to what. */
export interface PriceChangeRequest {
  criteria: { categoryId?: string; brand?: string; base: "salePrice" | "cost" };
  percentBp: number;
  roundTo: string;
}

/** A row of the preview: an item's price now and after the change. */
export interface PricePreviewRow {
  itemId: string;
  code: string;
  name: string;
  oldPrice: string;
  newPrice: string;
}

/** A row of GET /pricing/changes. */
export interface PriceChange {
  id: string;
  title: string;
  createdAt: string;
  percentBp: number;
  _count: { rows: number };
  status: string;
}

const changeListSchema = wireList(wireRecord<PriceChange>({ id: entityId, title: z.string(), status: z.string() }));

/** The keys of the price changes. */
export const priceChangeKeys = { all: ["price-changes"] as const };

/** The price changes made so far, latest first. */
export const priceChangesQuery = () =>
  queryOptions({ queryKey: priceChangeKeys.all, queryFn: () => apiRead(changeListSchema, "/pricing/changes") });

/** POST /pricing/preview: what the change would do to each item; nothing is changed. */
export function previewPriceChange(body: PriceChangeRequest): Promise<PricePreviewRow[]> {
  return apiRequest<PricePreviewRow[]>("/pricing/preview", { method: "POST", body });
}

/** POST /pricing/changes: the previewed change applied under its title; the changes and the items go stale. */
export async function applyPriceChange(qc: QueryClient, body: PriceChangeRequest & { title: string }): Promise<{ changed: number }> {
  const answer = await apiRequest<{ changed: number }>("/pricing/changes", { method: "POST", body });
  await invalidateAfterWrite(qc, priceChangeKeys.all, lookupKeys.items);
  return answer;
}

/** POST /pricing/changes/{id}/revert: the old prices back, except where an item was changed by hand since. */
export async function revertPriceChange(qc: QueryClient, id: string): Promise<{ reverted: number; skipped: number }> {
  const answer = await apiRequest<{ reverted: number; skipped: number }>(`/pricing/changes/${id}/revert`, { method: "POST" });
  await invalidateAfterWrite(qc, priceChangeKeys.all);
  return answer;
}
