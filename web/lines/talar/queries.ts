import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import type { MoneyRequest, SettlementWrite } from "@/shared/settlement";
import { entityId, isoDateText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { HallEvent, HallEventStatus, HallQuote, HallSettings } from "./model";
import { EVENTS_KEY, SETTINGS_KEY } from "./model";

/** An event; a status the page has no badge for is drawn as it came. */
const eventSchema = wireRecord<HallEvent>({
  id: entityId,
  number: z.union([z.string(), z.number()]),
  date: isoDateText,
  shiftLabel: z.string(),
  hall: z.string(),
  title: z.string(),
  customer: z.string(),
  packageName: z.string(),
  guests: z.number(),
  billed: z.number(),
  total: rialText,
  invoice: wireRecord<NonNullable<HallEvent["invoice"]>>({ paid: rialText }).nullable(),
  status: z.string(),
});

/** The events booked, with their guests, contract amount and what has been received. */
export const eventsQuery = () => queryOptions({ queryKey: EVENTS_KEY, queryFn: () => apiRead(wireList(eventSchema), "/talar/events") });

const hallSettingsSchema = wireRecord<HallSettings>({
  halls: wireList(wireRecord<HallSettings["halls"][number]>({ name: z.string(), capacity: z.number(), minGuests: z.number() })),
  packages: wireList(wireRecord<HallSettings["packages"][number]>({ name: z.string(), perHead: rialText, description: z.string() })),
});

/** GET /talar/settings: the halls and the menu packages. */
export const loadHallSettings = () => apiRead(hallSettingsSchema, "/talar/settings");

/** The settings under their key, shared by the page and the settings form. */
export const hallSettingsQuery = () => queryOptions({ queryKey: SETTINGS_KEY, queryFn: loadHallSettings });

const quoteSchema = wireRecord<HallQuote>({ available: z.boolean(), billedGuests: z.number(), total: rialText });

/**
 * The price of a booking as the service quotes it (a POST that changes
 * nothing). Keyed by the request's text, so a changed request is a new
 * quote; a refused quote is not asked again and none is kept.
 */
export const hallQuoteQuery = (request: Record<string, unknown>, requestKey: string) =>
  queryOptions({
    queryKey: ["talar-quote", requestKey],
    queryFn: () => apiRead(quoteSchema, "/talar/events/quote", { method: "POST", body: request }),
    retry: false,
    gcTime: 0,
  });

/**
 * POST /talar/events, settled (the down payment in `deposit`): the booking
 * as quoted, with its instalments when any; the events go stale after it.
 */
export const bookingRequest = (
  booking: Record<string, unknown>,
  installments: { count: number; firstDueDate: string | null } | null,
): MoneyRequest => ({ path: "/talar/events", body: { ...booking, installments } });

/** PUT /talar/settings: the halls and the packages priced per head. */
export async function saveHallSettings(qc: QueryClient, body: HallSettings): Promise<void> {
  await apiRequest("/talar/settings", { method: "PUT", body });
  await invalidateAfterWrite(qc, SETTINGS_KEY);
}

/** POST /talar/events/{id}/status: a booked event held, or cancelled. */
export async function setHallEventStatus(qc: QueryClient, id: string, to: Extract<HallEventStatus, "done" | "cancelled">): Promise<void> {
  await apiRequest(`/talar/events/${encodeURIComponent(id)}/status`, { method: "POST", body: { to } });
  await invalidateAfterWrite(qc, EVENTS_KEY);
}

/** `bookingRequest` settled, its payment lines under `deposit`; `[EVENTS_KEY]` and the dashboard go stale after it. */
export const bookingSettlement = (booking: Record<string, unknown>,
  installments: { count: number; firstDueDate: string | null } | null): SettlementWrite => ({ ...bookingRequest(booking, installments), member: "deposit", invalidate: [EVENTS_KEY] });
