import type { MoneyRequest, SettlementWrite } from "@/shared/settlement";
import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { cancelOrder } from "@/archetypes/shared/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";

/** A row of the studio's order list. */
export interface StudioOrder {
  id: string;
  number: number | string;
  customer: string;
  package: string;
  album: boolean;
  shootAt: string;
  frames: unknown[];
  includedPrints: number;
  extra: number;
  estimate: string;
  deposit: string;
  status: string;
  statusLabel: string;
  fileLink: string;
}

export const STUDIO_KEY = ["studio"] as const;
/** What a write on an order makes stale. */
export const WRITES = [STUDIO_KEY];

export const orderPath = (id: string, action: string) => `/akkasi/orders/${encodeURIComponent(id)}/${action}`;

const studioOrderSchema = wireRecord<StudioOrder>({
  id: entityId,
  number: z.union([z.string(), z.number()]),
  customer: z.string(),
  package: z.string(),
  album: z.boolean(),
  shootAt: z.string(),
  frames: z.array(z.unknown()),
  includedPrints: z.number(),
  extra: z.number(),
  estimate: rialText,
  deposit: rialText,
  status: z.string(),
  statusLabel: z.string(),
  fileLink: z.string(),
});

/** GET /akkasi/orders. */
export const studioQuery = () => queryOptions({ queryKey: STUDIO_KEY, queryFn: () => apiRead(wireList(studioOrderSchema), "/akkasi/orders") });

/** POST /akkasi/orders/{id}/select: the frames the customer chose ("1-15, 22"); the answer counts them and the prints beyond the package. */
export async function selectFrames(qc: QueryClient, id: string, frames: string): Promise<{ frames: number; extra: number }> {
  const answer = await apiRequest<{ frames: number; extra: number }>(orderPath(id, "select"), { method: "POST", body: { frames } });
  await invalidateAfterWrite(qc, ...WRITES);
  return answer;
}

/** POST /akkasi/orders/{id}/advance to "ready": the photos are ready, with the link to their files. */
export async function markOrderReady(qc: QueryClient, id: string, fileLink: string): Promise<void> {
  await apiRequest(orderPath(id, "advance"), { method: "POST", body: { to: "ready", fileLink } });
  await invalidateAfterWrite(qc, ...WRITES);
}

/** A studio booking: the customer, the package and its prints, the album, and when the shoot is. */
export type BookingBody = {
  personId: string;
  packageItemId: string;
  includedPrints: number;
  printPrice: string;
  albumPrice: string;
  album: boolean;
  shootAt: string | null;
};

/** The booking sent with its deposit (under `deposit`) when one is taken. */
export const bookingRequest = (body: BookingBody): MoneyRequest => ({ path: "/akkasi/orders", body });

/** POST /akkasi/orders: the booking with no deposit. */
export async function bookOrder(qc: QueryClient, body: BookingBody): Promise<unknown> {
  const answer = await apiRequest("/akkasi/orders", { method: "POST", body });
  await invalidateAfterWrite(qc, ...WRITES);
  return answer;
}

/** `bookingRequest` settled, its payment lines under `deposit`; `WRITES` and the dashboard go stale after it. */
export const bookingSettlement = (body: BookingBody): SettlementWrite => ({ ...bookingRequest(body), member: "deposit", invalidate: WRITES });

/** POST /akkasi/orders/{id}/advance {`to`}: the order moved to its next stage; the orders go stale after it. */
export async function advanceStudioOrder(qc: QueryClient, id: string, to: string): Promise<void> {
  await apiRequest(orderPath(id, "advance"), { method: "POST", body: { to } });
  await invalidateAfterWrite(qc, ...WRITES);
}

/** The order delivered, settled: what is left under `payments` (none sent when nothing is); the orders go stale after it. */
export const deliverStudioOrderSettlement = (id: string): SettlementWrite => ({
  path: orderPath(id, "advance"),
  body: { to: "delivered", payments: [] },
  member: "payments",
  invalidate: WRITES,
});

/** The order cancelled before the session; the orders go stale after it. */
export const cancelStudioOrder = (qc: QueryClient, id: string) => cancelOrder(qc, orderPath(id, "advance"), WRITES);
