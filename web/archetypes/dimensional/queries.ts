import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, quantityValue, wireList, wireRecord } from "@/framework/value/wire";
import { REMNANTS_KEY, ROLLS_KEY, rollsKey } from "./model";
import type { Remnant, Roll, RollList } from "./model";

const rollSchema = wireRecord<Roll>({
  id: entityId,
  code: z.string(),
  initialCm: z.number(),
  remainingCm: z.number(),
  // Left out means "no width", drawn "—" like null.
  widthCm: z
    .union([z.number(), z.literal("")])
    .nullish()
    .transform((v) => v ?? null),
  status: z.string(),
});

/** An item's rolls: the stock and the open rolls' total are drawn side by side. */
const rollListSchema = wireRecord<RollList>({ stockM: quantityValue, rollsM: quantityValue, rolls: z.array(rollSchema) });

const remnantSchema = wireRecord<Remnant>({
  id: entityId,
  item: z.object({ name: z.string() }).passthrough(),
  code: z.string(),
  remainingCm: z.number(),
});

export const dimensionalKeys = { rolls: ROLLS_KEY, rollsOf: rollsKey, remnants: REMNANTS_KEY };

/** GET /x/dimensional/rolls of an item. */
export const rollsQuery = (itemId: string) =>
  queryOptions({
    queryKey: dimensionalKeys.rollsOf(itemId),
    queryFn: () => apiRead(rollListSchema, "/x/dimensional/rolls", { query: { itemId } }),
  });

/** GET /x/dimensional/remnants: the remnants of every item, to sell or write off. */
export const remnantsQuery = () =>
  queryOptions({ queryKey: dimensionalKeys.remnants, queryFn: () => apiRead(wireList(remnantSchema), "/x/dimensional/remnants") });
