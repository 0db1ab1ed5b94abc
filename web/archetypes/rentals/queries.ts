import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { statusFilterQuery } from "@/frame/ui";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { IsoDate } from "@/framework/value";
import { textOrNumber } from "@/archetypes/shared/wire";
import { RENTALS_KEY, RENTAL_CAL_KEY, RENTAL_UNITS_KEY } from "./model";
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
