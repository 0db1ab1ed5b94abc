import { queryOptions, useQuery, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import type { Dimension } from "@/framework/engines";
import { wireRecord } from "@/framework/value/wire";
import { matrixKey, matrixPath, type MatrixSetup, type StockEntryMode, type StoredPriceRule } from "./model";

/**
 * An item's matrix. Each part is checked for its shape only and kept member
 * for member in the order it came: the page sends the price rules (and what
 * it does not edit in them) back as they were.
 */
const entry = z.record(z.unknown());
const matrixSchema = wireRecord<MatrixSetup>({
  parent: entry,
  dims: z.array(entry),
  priceRules: z.array(entry),
  variants: z.array(entry),
});

export const matrixKeys = { one: matrixKey };

/** GET /x/matrix/{itemId}. */
export const matrixQuery = (itemId: string) =>
  queryOptions({ queryKey: matrixKeys.one(itemId), queryFn: () => apiRead(matrixSchema, matrixPath(itemId)) });

/** An item's dimensions, price rules and variants with their stock; nothing is asked without an item. */
export function useMatrix(itemId: string | null) {
  return useQuery({ ...matrixQuery(itemId ?? ""), enabled: !!itemId });
}

/**
 * PUT /x/matrix/{itemId}: the dimensions and price rules stored; the service
 * makes the combinations not made yet and says how many it made, of how many.
 */
export async function saveMatrix(
  qc: QueryClient,
  itemId: string,
  body: { dims: Dimension[]; priceRules: StoredPriceRule[] },
): Promise<{ created: number; total: number }> {
  const answer = await apiRequest<{ created: number; total: number }>(matrixPath(itemId), { method: "PUT", body });
  await invalidateAfterWrite(qc, matrixKey(itemId));
  return answer;
}

/** POST /x/matrix/{itemId}/prices, no body: the price rules applied to the combinations; the answer says how many changed. */
export async function applyMatrixPrices(qc: QueryClient, itemId: string): Promise<{ changed: number }> {
  const answer = await apiRequest<{ changed: number }>(`${matrixPath(itemId)}/prices`, { method: "POST" });
  await invalidateAfterWrite(qc, matrixKey(itemId));
  return answer;
}

/**
 * Body of a stock entry over the grid: opening stock (with its unit cost in
 * whole rials) or a count, each combination's quantity as a number.
 */
export type MatrixStockBody = {
  type: Exclude<StockEntryMode, "view">;
  cells: { variantId: string; qty: number }[];
  unitCost?: string;
};

/** POST /x/matrix/{itemId}/stock: opening stock entered, or a count recorded and its differences adjusted. */
export async function enterMatrixStock(qc: QueryClient, itemId: string, body: MatrixStockBody): Promise<void> {
  await apiRequest(`${matrixPath(itemId)}/stock`, { method: "POST", body });
  await invalidateAfterWrite(qc, matrixKey(itemId));
}
