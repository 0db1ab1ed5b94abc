import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, DASHBOARD_KEY, invalidateAfterWrite } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { LodgeBooking, LodgeQuote, LodgeSeason, LodgeSettings, LodgeUnit } from "./model";
import type { SettlementWrite } from "@/shared/settlement";

export const BOOKINGS_KEY = ["boom-bookings"] as const;
export const UNITS_KEY = ["boom-units"] as const;
/** What a booking's write makes stale: the bookings, the units and the dashboard. */
export const WRITE_KEYS = [BOOKINGS_KEY, UNITS_KEY, DASHBOARD_KEY];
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

/** What a booking or unit write makes stale: the bookings and the units (the dashboard follows every write). */
const STAY_WRITES = [BOOKINGS_KEY, UNITS_KEY];

const bookingPath = (id: LodgeBooking["id"]) => `/boomgardi/bookings/${encodeURIComponent(String(id))}/cancel`;

/** POST /boomgardi/bookings/{id}/cancel without a refund: the deposit is kept as the cancellation's charge. */
export async function cancelBooking(qc: QueryClient, id: LodgeBooking["id"], reason: string): Promise<void> {
  await apiRequest(bookingPath(id), { method: "POST", body: { reason } });
  await invalidateAfterWrite(qc, ...STAY_WRITES);
}

/** The same cancellation with the refund's payment lines (under `refund`), settled in one request. */
export const cancelBookingRequest = (id: LodgeBooking["id"], reason: string) => ({ path: bookingPath(id), body: { reason } });

/** A booking: the unit, the nights (check-in and check-out at local noon), the guests, and the guest on file or named. */
export type BookingBody = Record<string, unknown>;

/** POST /boomgardi/bookings with no deposit: the booking waits for one. */
export async function createBooking(qc: QueryClient, body: BookingBody): Promise<unknown> {
  const answer = await apiRequest("/boomgardi/bookings", { method: "POST", body });
  await invalidateAfterWrite(qc, ...STAY_WRITES);
  return answer;
}

/** The booking sent with its deposit's payment lines (under `deposit`): confirmed at once. */
export const bookingRequest = (body: BookingBody) => ({ path: "/boomgardi/bookings", body });

/** PUT /boomgardi/settings: the seasons, the deposit and the cancellation tiers, whole; the bookings' figures follow them. */
export async function saveLodgeSettings(qc: QueryClient, settings: LodgeSettings): Promise<void> {
  await apiRequest("/boomgardi/settings", { method: "PUT", body: settings });
  await invalidateAfterWrite(qc, SETTINGS_KEY, BOOKINGS_KEY);
}

/** A unit: its name, the night's rates (weekend too), capacity and base guests, the extra guest's rate, its description and whether it is booked online. */
export interface UnitBody {
  name: string;
  rate: string;
  weekendRate: string | null;
  /** The most guests; null for no maximum. */
  capacity: number | null;
  baseGuests: number;
  extraGuestRate: string;
  description: string;
  online: boolean;
}

/** PUT /boomgardi/units/{id} for a unit that exists, POST /boomgardi/units for a new one. */
export async function saveUnit(qc: QueryClient, id: LodgeUnit["id"] | null, body: UnitBody): Promise<void> {
  if (id !== null) await apiRequest(`/boomgardi/units/${encodeURIComponent(String(id))}`, { method: "PUT", body });
  else await apiRequest("/boomgardi/units", { method: "POST", body });
  await invalidateAfterWrite(qc, ...STAY_WRITES);
}

/** `cancelBookingRequest` settled, its payment lines under `refund`; `WRITE_KEYS` and the dashboard go stale after it. */
export const cancelBookingSettlement = (id: LodgeBooking["id"], reason: string): SettlementWrite => ({ ...cancelBookingRequest(id, reason), member: "refund", invalidate: WRITE_KEYS });

/** `bookingRequest` settled, its payment lines under `deposit`; `WRITE_KEYS` and the dashboard go stale after it. */
export const bookingSettlement = (body: BookingBody): SettlementWrite => ({ ...bookingRequest(body), member: "deposit", invalidate: WRITE_KEYS });

/** A booking's deposit received, settled: the lines under `lines`; the bookings go stale after it. */
export const bookingDepositSettlement = (id: LodgeBooking["id"]): SettlementWrite => ({ path: `/boomgardi/bookings/${encodeURIComponent(String(id))}/deposit`, body: {}, member: "lines", invalidate: WRITE_KEYS });
