import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { BOOKINGS_KEY, UNITS_KEY } from "./BookingsPage";
import type { LodgeBooking, LodgeUnit } from "./BookingsPage";

/** GET /boomgardi/units, kept as sent; the page reads its members. */
export const unitsQuery = () => queryOptions({ queryKey: UNITS_KEY, queryFn: () => apiRead(wireList(wireRecord<LodgeUnit>({})), "/boomgardi/units") });

/** GET /boomgardi/bookings, kept as sent; the page reads its members. */
export const bookingsQuery = () => queryOptions({ queryKey: BOOKINGS_KEY, queryFn: () => apiRead(wireList(wireRecord<LodgeBooking>({})), "/boomgardi/bookings") });
