import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { LaundryOrder } from "./model";

/** The laundry's orders: `all` reaches every tag search. */
export const laundryKeys = {
  all: ["laundry"] as const,
  list: (tag: string) => ["laundry", tag] as const,
};
export const LAUNDRY_KEY = laundryKeys.all;
export const laundryKey = laundryKeys.list;

const orderSchema = wireRecord<LaundryOrder>({ id: entityId, remaining: rialText.optional() });

/** The orders, or those holding one tag. */
export const laundryOrdersQuery = (tag: string) =>
  queryOptions({
    queryKey: laundryKeys.list(tag),
    queryFn: () => apiRead(wireList(orderSchema), "/khoshkshooi/orders", tag ? { query: { tag } } : {}),
  });

export const WRITE_KEYS = [LAUNDRY_KEY];
