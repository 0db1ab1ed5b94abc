import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { LodgeBooking, LodgeQuote, LodgeSeason, LodgeSettings, LodgeUnit } from "./model";

export const BOOKINGS_KEY = ["boom-bookings"] as const;
export const UNITS_KEY = ["boom-units"] as const;
export const SETTINGS_KEY = ["boom-settings"] as const;

const unitSchema = wireRecord<LodgeUnit>({
  id: entityId,
  name: z.string(),
  rate: rialText,
  weekendRate: rialText.nullable(),
  capacity: z.number().nullable(),
  baseGuests: z.number(),
  extraGuestRate: rialText,
  description: z.string(),
  online: z.boolean(),
});

/** GET /boomgardi/units: the units with their rates, guests and whether they are offered online. */
export const unitsQuery = () => queryOptions({ queryKey: UNITS_KEY, queryFn: () => apiRead(wireList(unitSchema), "/boomgardi/units") });

/** A booking; a status the page has no badge for is drawn as it came. */
const bookingSchema = wireRecord<LodgeBooking>({
  id: entityId,
  number: z.union([z.string(), z.number()]),
  source: z.string(),
  unit: z.string(),
  customerName: z.string(),
  mobile: z.string(),
  personId: entityId.nullable(),
  startsAt: z.string(),
  endsAt: z.string(),
  guests: z.number(),
  amount: rialText,
  deposit: rialText,
  depositPaid: rialText,
  status: z.string(),
  rentalStatus: z.string(),
  holdUntil: z.string().nullable(),
  refundPct: z.number(),
});

/** GET /boomgardi/bookings: each booking's stay, price, deposit and what a cancellation refunds now. */
export const bookingsQuery = () => queryOptions({ queryKey: BOOKINGS_KEY, queryFn: () => apiRead(wireList(bookingSchema), "/boomgardi/bookings") });

/** The stay a booking form describes, as the quote is asked for it. */
export interface LodgeQuoteRequest {
  unitId: string;
  checkIn: string;
  checkOut: string;
  guests: number;
}

const quoteSchema = wireRecord<LodgeQuote>({
  ok: z.boolean(),
  nights: z.number(),
  minNights: z.number(),
  lines: wireList(wireRecord<LodgeQuote["lines"][number]>({ night: z.string(), season: z.string(), extra: rialText, total: rialText })),
  amount: rialText,
  depositPct: z.number(),
  deposit: rialText,
});

/** GET /boomgardi/quote: the price of one stay, asked once the form describes one. */
export const lodgeQuoteQuery = (request: LodgeQuoteRequest | null) =>
  queryOptions({
    queryKey: ["boom-quote", request],
    queryFn: () =>
      apiRead(quoteSchema, "/boomgardi/quote", {
        query: { unitId: request!.unitId, checkIn: request!.checkIn, checkOut: request!.checkOut, guests: request!.guests },
      }),
  });

const settingsSchema = wireRecord<LodgeSettings>({
  depositPct: z.number(),
  holdHours: z.number(),
  seasons: wireList(
    wireRecord<LodgeSeason>({ name: z.string(), from: z.string(), to: z.string(), pct: z.number(), minNights: z.number().optional() }),
  ),
  tiers: wireList(wireRecord<LodgeSettings["tiers"][number]>({ daysBefore: z.number(), refundPct: z.number() })),
});

/** GET /boomgardi/settings: the seasons, the deposit and the cancellation tiers (the settings dialog's load). */
export const loadLodgeSettings = () => apiRead(settingsSchema, "/boomgardi/settings");
