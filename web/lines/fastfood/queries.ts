import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { DASHBOARD_KEY, apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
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

/** What the queue's settings hold: the first number of the day and how long a picked order stays on the display. */
export type QueueSettingsBody = { startNumber: number; showPickedMinutes: number; regenerate: boolean };

/** PUT /fastfood/settings: the queue's settings; `regenerate` gives the display a new link. */
export async function saveQueueSettings(qc: QueryClient, body: QueueSettingsBody) {
  await apiRequest("/fastfood/settings", { method: "PUT", body });
  await invalidateAfterWrite(qc, SETTINGS_KEY);
}

/** POST /fastfood/orders/{id}/ready or /pickup: the order called ready, or handed over. */
export async function moveQueueOrder(qc: QueryClient, id: string, to: "ready" | "pickup") {
  await apiRequest(`/fastfood/orders/${encodeURIComponent(id)}/${to}`, { method: "POST" });
  await invalidateAfterWrite(qc, QUEUE_KEY, DASHBOARD_KEY);
}

/** An order created at the counter: the queue and the dashboard go stale. */
export const queueOrderCreated = (qc: QueryClient) => invalidateAfterWrite(qc, QUEUE_KEY, DASHBOARD_KEY);

/** An order paid at checkout: the dashboard goes stale (the queue is read again to tell its number). */
export const queueOrderPaid = (qc: QueryClient) => invalidateAfterWrite(qc, DASHBOARD_KEY);

/** The checkout left without paying: the queue goes stale (the order it made is in it), and the dashboard. */
export const queueCheckoutLeft = (qc: QueryClient) => invalidateAfterWrite(qc, QUEUE_KEY);
