import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { HallEvent, HallQuote, HallSettings } from "./model";
import { EVENTS_KEY, SETTINGS_KEY } from "./model";

export const eventsQuery = () =>
  queryOptions({ queryKey: EVENTS_KEY, queryFn: () => apiRead(wireList(wireRecord<HallEvent>({ id: entityId })), "/talar/events") });

const named = z.object({ name: z.string() }).passthrough();
const hallSettingsSchema = wireRecord<HallSettings>({ halls: z.array(named), packages: z.array(named) });

/** GET /talar/settings: the halls and the menu packages. */
export const loadHallSettings = () => apiRead(hallSettingsSchema, "/talar/settings");

/** The settings under their key, shared by the page and the settings form. */
export const hallSettingsQuery = () => queryOptions({ queryKey: SETTINGS_KEY, queryFn: loadHallSettings });

const quoteSchema = wireRecord<HallQuote>({ available: z.boolean() });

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
