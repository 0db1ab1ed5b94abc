import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { FreshBatch } from "./model";
import { FLOWER_ORDERS_KEY, GOL_FRESH_KEY, type FlowerOrder } from "./shared";

const freshBatchSchema = wireRecord<FreshBatch>({
  itemId: entityId,
  name: z.string(),
  batchNo: z.string(),
  qty: z.number(),
  salePrice: rialText,
  state: z.enum(["fresh", "last-day", "expired"]),
  daysLeft: z.number(),
});

/** GET /gol/fresh. */
export const golFreshQuery = () => queryOptions({ queryKey: GOL_FRESH_KEY, queryFn: () => apiRead(wireList(freshBatchSchema), "/gol/fresh") });

const flowerOrderSchema = wireRecord<FlowerOrder>({
  id: entityId,
  number: z.number(),
  type: z.enum(["bouquet", "wreath", "basket", "box", "plant"]),
  status: z.enum(["delivered", "cancelled", "out", "pending", "arranging"]),
  recipientName: z.string(),
  recipientPhone: z.string().nullable(),
  address: z.string().nullable(),
  deliverAt: z.string(),
  cardMessage: z.string().nullable(),
  stems: wireList(wireRecord({ qty: z.number(), name: z.string() })),
  customer: z.string(),
  courier: z.string().nullable(),
  total: rialText,
  remaining: rialText,
});

/** GET /gol/orders. */
export const flowerOrdersQuery = () => queryOptions({ queryKey: FLOWER_ORDERS_KEY, queryFn: () => apiRead(wireList(flowerOrderSchema), "/gol/orders") });
