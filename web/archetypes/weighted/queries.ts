import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, quantityValue, wireList, wireRecord } from "@/framework/value/wire";
import { textOrNumber } from "@/archetypes/shared/wire";
import { SCALE_CONFIG_KEY, SCALE_PLU_KEY, SCALE_WASTE_KEY } from "./model";
import type { ScaleConfig, ScalePlu, WasteRow } from "./model";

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
