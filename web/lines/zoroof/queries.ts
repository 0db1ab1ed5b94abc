import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { BreakageRow, DishSet } from "./model";

export const DISH_SETS_KEY = ["dish-sets"] as const;
export const dishSetsQuery = () =>
  queryOptions({ queryKey: DISH_SETS_KEY, queryFn: () => apiRead(wireList(wireRecord<DishSet>({ id: entityId })), "/zoroof/sets") });

export const BREAKAGE_KEY = ["breakage"] as const;
export const breakageQuery = () =>
  queryOptions({ queryKey: BREAKAGE_KEY, queryFn: () => apiRead(wireList(wireRecord<BreakageRow>({})), "/zoroof/breakage") });

export const WRITE_KEYS = [DISH_SETS_KEY, BREAKAGE_KEY];
