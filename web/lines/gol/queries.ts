import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import type { FreshBatch } from "./model";
import { FLOWER_ORDERS_KEY, GOL_FRESH_KEY, type FlowerOrder } from "./shared";

/** GET /gol/fresh, kept as sent; the page reads its members. */
export const golFreshQuery = () => queryOptions({ queryKey: GOL_FRESH_KEY, queryFn: () => apiRead(wireList(wireRecord<FreshBatch>({})), "/gol/fresh") });

/** GET /gol/orders, kept as sent; the page reads its members. */
export const flowerOrdersQuery = () => queryOptions({ queryKey: FLOWER_ORDERS_KEY, queryFn: () => apiRead(wireList(wireRecord<FlowerOrder>({})), "/gol/orders") });
