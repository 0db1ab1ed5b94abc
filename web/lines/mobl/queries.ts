import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { FurnitureOrder } from "./model";

/** An order; its status is any stage, "cancelled" or one the page shows with the service's label. */
const orderSchema = wireRecord<FurnitureOrder>({
  id: entityId,
  number: z.number(),
  model: z.string(),
  qty: z.number(),
  customer: z.string(),
  address: z.string(),
  fabric: z.string(),
  color: z.string(),
  status: z.string(),
  statusLabel: z.string(),
  late: z.boolean(),
  progress: z.number(),
  dueAt: z.string(),
  estimate: z.string().nullish(),
  total: rialText,
  deposit: rialText,
  remaining: rialText,
});

export const FURNITURE_ORDERS_KEY = ["furniture-orders"] as const;

/** The made-to-order furniture with its stage, dates and what is still to be paid. */
export const furnitureOrdersQuery = () =>
  queryOptions({ queryKey: FURNITURE_ORDERS_KEY, queryFn: () => apiRead(wireList(orderSchema), "/mobl/orders") });

export const WRITE_KEYS = [FURNITURE_ORDERS_KEY];
