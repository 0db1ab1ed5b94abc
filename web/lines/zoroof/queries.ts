import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { BreakageRow, DishSet } from "./model";

const dishSetSchema = wireRecord<DishSet>({
  id: entityId,
  name: z.string(),
  sets: z.number(),
  assemblable: z.number(),
  price: rialText,
  piecesValue: rialText,
  components: wireList(
    wireRecord<DishSet["components"][number]>({ itemId: entityId, name: z.string(), qty: z.number(), onHand: z.number() }),
  ),
});

export const DISH_SETS_KEY = ["dish-sets"] as const;

/** The sets in stock, what can be assembled from single pieces, and each set's pieces. */
export const dishSetsQuery = () =>
  queryOptions({ queryKey: DISH_SETS_KEY, queryFn: () => apiRead(wireList(dishSetSchema), "/zoroof/sets") });

export const BREAKAGE_KEY = ["breakage"] as const;
const breakageRowSchema = wireRecord<BreakageRow>({
  itemId: entityId,
  name: z.string(),
  broken: z.number(),
  sold: z.number(),
  bp: z.number(),
  byCause: z.record(z.number()),
});

export const breakageQuery = () =>
  queryOptions({ queryKey: BREAKAGE_KEY, queryFn: () => apiRead(wireList(breakageRowSchema), "/zoroof/breakage") });

export const WRITE_KEYS = [DISH_SETS_KEY, BREAKAGE_KEY];
