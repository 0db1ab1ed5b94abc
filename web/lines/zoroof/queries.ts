import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { BreakageRow, DishSet } from "./model";

export const DISH_SETS_KEY = ["dish-sets"] as const;
export const dishSetsQuery = () =>
  queryOptions({ queryKey: DISH_SETS_KEY, queryFn: () => apiRead(wireList(wireRecord<DishSet>({ id: entityId })), "/zoroof/sets") });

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
