import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import type { MoneyRequest, SettlementWrite } from "@/shared/settlement";
import type { EntityId } from "@/shared/vocabulary";
import { statusFilterQuery } from "@/frame/ui";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { IsoDate } from "@/framework/value";
import { textOrNumber } from "@/archetypes/shared/wire";
import { RENTALS_KEY, RENTAL_CAL_KEY, RENTAL_UNITS_KEY, RENTAL_WRITE_KEYS, UNIT_WRITE_KEYS } from "./model";
import type { BusyInterval, Rental, RentalUnit, UnitCalendar } from "./model";

const optionalText = z.string().nullable().optional();

/**
 * A unit that can be rented. Its rates are read by the page (text that is no
 * whole number reads as 0), but a weekend rate left out is "none" (the weekday
 * rate applies), never a weekend at 0.
 */
const unitSchema = wireRecord<RentalUnit>({
  id: entityId,
  name: z.string(),
  kind: z.string(),
  rateUnit: z.string(),
  rate: optionalText,
  weekendRate: z
    .string()
    .nullish()
    .transform((v) => v ?? null),
  penaltyRate: optionalText,
  graceMin: z.number().nullable().optional(),
  deposit: optionalText,
  capacity: z.number().nullable().optional(),
  online: z.boolean().nullable().optional(),
});

const busySchema = wireRecord<BusyInterval>({
  start: z.string(),
  end: z.string(),
  number: textOrNumber,
  customerName: z.string(),
  status: optionalText,
});

const calendarSchema = wireRecord<UnitCalendar>({ id: entityId, name: z.string(), busy: z.array(busySchema) });

/** A reservation: its number, unit and customer name it in the list and the dialogs' titles. */
const rentalSchema = wireRecord<Rental>({
  id: entityId,
  number: textOrNumber,
  source: optionalText,
  unitId: entityId,
  unit: z.string(),
  personId: entityId.nullable().optional(),
  customerName: z.string(),
  startsAt: z.string(),
  endsAt: z.string(),
  amount: optionalText,
  deposit: optionalText,
  status: z.string(),
});

export const rentalKeys = {
  units: RENTAL_UNITS_KEY,
  calendars: [RENTAL_CAL_KEY] as const,
  calendar: (first: IsoDate) => [RENTAL_CAL_KEY, first] as const,
  rentals: [RENTALS_KEY] as const,
};

/** GET /x/rentals/units: the units with their rates. */
export const rentalUnitsQuery = () =>
  queryOptions({ queryKey: rentalKeys.units, queryFn: () => apiRead(wireList(unitSchema), "/x/rentals/units") });

/** GET /x/rentals/calendar from `from` to `to`, keyed by the first day shown. */
export const rentalCalendarQuery = (first: IsoDate, from: string, to: string) =>
  queryOptions({
    queryKey: rentalKeys.calendar(first),
    queryFn: () => apiRead(wireList(calendarSchema), "/x/rentals/calendar", { query: { from, to } }),
  });

/** GET /x/rentals of one status: key [RENTALS_KEY, status]; "all" sends none. */
export function rentalsQuery(status: string) {
  const { queryKey, query } = statusFilterQuery(RENTALS_KEY, status);
  return queryOptions({ queryKey, queryFn: () => apiRead(wireList(rentalSchema), "/x/rentals", { query }) });
}

/** After a rental's write: the rentals and the calendars, and the dashboard. */
export const rentalsWritten = (qc: QueryClient) => invalidateAfterWrite(qc, ...RENTAL_WRITE_KEYS);

/**
 * Body of a reservation: the unit, its start and end, the customer on file
 * (or a walk-in's name and mobile when typed), then the guests.
 */
export type ReservationBody = {
  unitId: EntityId;
  start: string | null;
  end: string | null;
  personId: EntityId | null;
  customerName?: string;
  mobile?: string;
  guests?: number;
};

/** POST /x/rentals: a reservation; the answer carries its number. */
export async function reserveUnit(qc: QueryClient, body: ReservationBody): Promise<{ number: string }> {
  const answer = await apiRequest<{ number: string }>("/x/rentals", { method: "POST", body });
  await rentalsWritten(qc);
  return answer;
}

/** POST /x/rentals/{id}/cancel: the reservation cancelled, or marked a no-show. */
export async function cancelRental(qc: QueryClient, id: EntityId, body: { noShow: boolean; reason: string }): Promise<void> {
  await apiRequest(`/x/rentals/${id}/cancel`, { method: "POST", body });
  await rentalsWritten(qc);
}

/** The path of a hand-over; with a deposit the settlement posts it under `deposit`. */
export const pickupPath = (id: EntityId) => `/x/rentals/${id}/pickup`;

/** POST /x/rentals/{id}/pickup {}: handed over with no deposit to take. */
export async function handOverRental(qc: QueryClient, id: EntityId): Promise<void> {
  await apiRequest(pickupPath(id), { method: "POST", body: {} });
  await rentalsWritten(qc);
}

/** The path of a return; what is due or refunded is settled by the settlement on it. */
export const returnPath = (id: EntityId) => `/x/rentals/${id}/return`;

/** Body of a return: the damages (whole rials) and their note, only when there are any. */
export type ReturnBody = { damages?: string; damagesNote?: string };

/** POST /x/rentals/{id}/return with nothing to settle, under a key of its own (it issues the invoice). */
export const returnRequest = (id: EntityId, body: ReturnBody): MoneyRequest => ({ path: returnPath(id), body });

/** Body of a unit: its rates in whole rials (the weekend rate only by the night), capacity and whether it is booked online. */
export interface UnitBody {
  name: string;
  kind: string;
  itemId: EntityId;
  rateUnit: string;
  rate: string;
  weekendRate: string | null;
  penaltyRate: string;
  deposit: string;
  capacity: number | null;
  online: boolean;
}

/** POST /x/rentals/units: a unit to rent (a room, a car, equipment, a hall). */
export async function addRentalUnit(qc: QueryClient, body: UnitBody): Promise<void> {
  await apiRequest("/x/rentals/units", { method: "POST", body });
  await invalidateAfterWrite(qc, ...UNIT_WRITE_KEYS);
}

/** POST /x/rentals/{id}/pickup, settled: the deposit's payment lines under `deposit`; the rentals go stale after it. */
export const pickupSettlement = (id: EntityId): SettlementWrite => ({ path: pickupPath(id), body: {}, member: "deposit", invalidate: RENTAL_WRITE_KEYS });

/**
 * POST /x/rentals/{id}/return, settled: what is still due under `payments`,
 * or what the deposit gives back under `refund`; the rentals go stale after it.
 */
export const returnSettlement = (id: EntityId, body: ReturnBody, refund: boolean): SettlementWrite => ({
  ...returnRequest(id, body),
  member: refund ? "refund" : "payments",
  invalidate: RENTAL_WRITE_KEYS,
});
