import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import { itemsForSelectQuery } from "@/shared/lookups";
import type { TailoringOrder } from "./OrdersPage";

export const MEZON_ORDERS_KEY = ["mezon-orders"] as const;
export const mezonOrdersQuery = () =>
  queryOptions({ queryKey: MEZON_ORDERS_KEY, queryFn: () => apiRead(wireList(wireRecord<TailoringOrder>({ id: entityId })), "/mezon/orders") });

export const MEZON_FABRICS_KEY = ["mezon-fabrics"] as const;
/** The items offered as the order's fabric. */
export const mezonFabricsQuery = () => itemsForSelectQuery(MEZON_FABRICS_KEY[0]);

/** The body measurements in their order, in centimetres. */
export const MEASURES = [
  { key: "height", label: "قد لباس" },
  { key: "shoulder", label: "سرشانه" },
  { key: "chest", label: "دور سینه" },
  { key: "waist", label: "دور کمر" },
  { key: "hip", label: "دور باسن" },
  { key: "sleeve", label: "قد آستین" },
  { key: "arm", label: "دور بازو" },
  { key: "neck", label: "دور گردن" },
] as const;

export const WRITES = [MEZON_ORDERS_KEY];
