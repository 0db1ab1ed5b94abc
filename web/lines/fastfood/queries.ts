import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wirePage, wireRecord } from "@/framework/value/wire";
import type { MenuItem, QueueOrder, QueueSettings } from "./model";

export const QUEUE_KEY = ["fastfood-queue"] as const;
export const MENU_KEY = ["fastfood-menu"] as const;
export const SETTINGS_KEY = ["fastfood-settings"] as const;

const queueSettingsSchema = wireRecord<QueueSettings>({ startNumber: z.number(), showPickedMinutes: z.number(), displayToken: z.string() });

/** GET /fastfood/settings. */
export const settingsQuery = () => queryOptions({ queryKey: SETTINGS_KEY, queryFn: () => apiRead(queueSettingsSchema, "/fastfood/settings") });

const orderSchema = wireRecord<QueueOrder>({
  id: entityId,
  // The queue number is given at checkout.
  no: z.number().nullable().optional(),
  stage: z.string(),
  status: z.string(),
  prepaid: z.boolean(),
  lines: wireList(wireRecord({ name: z.string() })),
});

/** GET /fastfood/queue: the open orders by stage. */
export const fastfoodQueueQuery = () => queryOptions({ queryKey: QUEUE_KEY, queryFn: () => apiRead(wireList(orderSchema), "/fastfood/queue") });

/** GET /items, the first 200: the menu an order is taken from. */
export const fastfoodMenuQuery = () =>
  queryOptions({
    queryKey: MENU_KEY,
    queryFn: () => apiRead(wirePage(wireRecord<MenuItem>({ id: entityId, name: z.string(), salePrice: z.string() })), "/items", { query: { take: 200 } }),
  });
