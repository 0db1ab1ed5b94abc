import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import type { EntityId } from "@/shared/vocabulary";
import { entityId, quantityValue, wireList, wireRecord } from "@/framework/value/wire";
import { textOrNumber } from "@/archetypes/shared/wire";
import { SCALE_CONFIG_KEY, SCALE_PLU_KEY, SCALE_WASTE_KEY, scanPath } from "./model";
import type { ScaleConfig, ScalePlu, ScaleScan, WasteRow } from "./model";

const pluSchema = wireRecord<ScalePlu>({
  id: entityId,
  plu: textOrNumber,
  item: z.object({ name: z.string(), salePrice: z.string().nullable().optional() }).passthrough(),
  tareKg: z.string().nullable().optional(),
});

const wasteSchema = wireRecord<WasteRow>({
  itemId: entityId,
  name: z.string(),
  wasteKg: quantityValue,
  value: z.string().nullable().optional(),
  purchasedKg: quantityValue,
  shrinkageBp: z.number().nullable().optional(),
});

export const scaleKeys = {
  config: SCALE_CONFIG_KEY,
  plu: SCALE_PLU_KEY,
  waste: [SCALE_WASTE_KEY] as const,
  wasteIn: (range: { from: string; to: string }) => [SCALE_WASTE_KEY, range] as const,
};

const scaleConfigSchema = wireRecord<ScaleConfig>({
  prefixes: z.array(z.string()),
  pluLength: z.union([z.literal(5), z.literal(4), z.literal(6)]),
  valueType: z.enum(["weight", "price"]),
  priceInToman: z.boolean(),
});

/**
 * GET /x/weighted/config. Kept as sent, members in their order: the page edits
 * it and puts it back whole.
 */
export const scaleConfigQuery = () =>
  queryOptions({ queryKey: scaleKeys.config, queryFn: () => apiRead(scaleConfigSchema, "/x/weighted/config") });

/** GET /x/weighted/plu: the items on the scale with their PLU codes. */
export const scalePluQuery = () =>
  queryOptions({ queryKey: scaleKeys.plu, queryFn: () => apiRead(wireList(pluSchema), "/x/weighted/plu") });

/** GET /x/weighted/waste of a date range: waste and shrinkage per item. */
export const scaleWasteQuery = (range: { from: string; to: string }) =>
  queryOptions({
    queryKey: scaleKeys.wasteIn(range),
    queryFn: () => apiRead(wireList(wasteSchema), "/x/weighted/waste", { query: range }),
  });

/** PUT /x/weighted/config: how the scale's labels are read (prefixes, lengths, weight or price). */
export async function saveScaleConfig(qc: QueryClient, body: ScaleConfig): Promise<void> {
  await apiRequest("/x/weighted/config", { method: "PUT", body });
  await invalidateAfterWrite(qc, scaleKeys.config);
}

/** GET a scale label read by the service: the item and the weight or price it carries. */
export const readScaleLabel = (code: string) => apiRequest<ScaleScan>(scanPath(code));

/** Body of an item's scale code: the item, its PLU, and its tare in kilograms when typed. */
export type PluBody = { itemId: EntityId; plu: string; tareKg?: string };

/** POST /x/weighted/plu: an item's scale code. */
export async function addPlu(qc: QueryClient, body: PluBody): Promise<void> {
  await apiRequest("/x/weighted/plu", { method: "POST", body });
  await invalidateAfterWrite(qc, scaleKeys.plu);
}

/** DELETE /x/weighted/plu/{id}: an item's scale code removed. */
export async function removePlu(qc: QueryClient, id: EntityId): Promise<void> {
  await apiRequest(`/x/weighted/plu/${encodeURIComponent(String(id))}`, { method: "DELETE" });
  await invalidateAfterWrite(qc, scaleKeys.plu);
}

/** POST /x/weighted/waste: weighed goods written off as waste, the quantity in kilograms as decimal text. */
export async function recordWaste(qc: QueryClient, body: { itemId: EntityId; qtyKg: string; reason: string }): Promise<void> {
  await apiRequest("/x/weighted/waste", { method: "POST", body });
  await invalidateAfterWrite(qc, scaleKeys.waste);
}
