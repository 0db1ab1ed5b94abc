import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { FurnitureOrder } from "./model";

export const FURNITURE_ORDERS_KEY = ["furniture-orders"] as const;
export const furnitureOrdersQuery = () =>
  queryOptions({ queryKey: FURNITURE_ORDERS_KEY, queryFn: () => apiRead(wireList(wireRecord<FurnitureOrder>({ id: entityId })), "/mobl/orders") });

export const WRITE_KEYS = [FURNITURE_ORDERS_KEY];
