import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, isoDateText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { HallEvent, HallQuote, HallSettings } from "./model";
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
