import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { PendingFieldOrder } from "./model";
import { ORDERS_KEY } from "./model";

export const ordersQuery = () =>
  queryOptions({ queryKey: ORDERS_KEY, queryFn: () => apiRead(wireList(wireRecord<PendingFieldOrder>({ id: entityId })), "/pakhsh/orders") });
