import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { SettlementWrite } from "@/shared/settlement";
import { TOURS_KEY, TOUR_KEY, type ManifestEntry, type NewTourRequest, type Tour, type TourBooking, type TourCost, type TourCostRow } from "./model";

const optionalText = z.string().nullable().optional();

/**
 * A tour as its card and its detail draw it: the name, the seats ("۵ از ۲۰ نفر")
 * and the margin go into sentences, so an answer without them is refused.
 * Amounts are read by the page (text that is no whole number reads as 0).
 */
const tourMembers = {
  id: entityId,
  name: z.string(),
  destination: optionalText,
  departAt: optionalText,
  returnAt: optionalText,
  capacity: z.number(),
  booked: z.number(),
  left: z.number().nullable().optional(),
  price: optionalText,
  childPrice: optionalText,
  status: optionalText,
  revenue: optionalText,
  cost: optionalText,
  profit: optionalText,
  marginPct: z.number(),
};

const manifestSchema = wireRecord<ManifestEntry>({
  name: z.string(),
  nationalId: optionalText,
  passportNo: optionalText,
  child: z.boolean().nullable().optional(),
  customer: optionalText,
});

const costRowSchema = wireRecord<TourCostRow>({
  id: entityId,
  kindLabel: optionalText,
  description: optionalText,
  supplier: optionalText,
  amount: optionalText,
});

const tourDetailSchema = wireRecord<Tour>({
  ...tourMembers,
  manifest: z.array(manifestSchema).nullable().optional(),
  costs: z.array(costRowSchema).nullable().optional(),
});

/** `all` reaches the list; `one` the detail of every tour. */
export const tourKeys = {
  all: [TOURS_KEY] as const,
  details: [TOUR_KEY] as const,
  one: (id: string) => [TOUR_KEY, id] as const,
};

/** GET /safar/tours: the tours with their seats, prices and profit. */
export const toursQuery = () =>
  queryOptions({ queryKey: tourKeys.all, queryFn: () => apiRead(wireList(wireRecord<Tour>(tourMembers)), "/safar/tours") });

/** GET /safar/tours/{id}: one tour with its passengers and costs. */
export const tourQuery = (id: string) =>
  queryOptions({ queryKey: tourKeys.one(id), queryFn: () => apiRead(tourDetailSchema, `/safar/tours/${id}`) });

/** After any write to a tour: the list, every tour's detail and the dashboard are stale. */
export function toursWritten(qc: QueryClient): Promise<void> {
  return invalidateAfterWrite(qc, tourKeys.all, tourKeys.details);
}

/** POST /safar/tours: a new tour with its dates, capacity and prices. */
export async function createTour(qc: QueryClient, body: NewTourRequest): Promise<void> {
  await apiRequest("/safar/tours", { method: "POST", body });
  await toursWritten(qc);
}

/** POST /safar/tours/{id}/status: opens or closes the tour's booking. */
export async function setTourStatus(qc: QueryClient, id: string, status: "open" | "closed"): Promise<void> {
  await apiRequest(`/safar/tours/${id}/status`, { method: "POST", body: { status } });
  await toursWritten(qc);
}

/** POST /safar/tours/{id}/costs: a supplier's cost charged to the tour. */
export async function addTourCost(qc: QueryClient, id: string, body: TourCost): Promise<void> {
  await apiRequest(`/safar/tours/${id}/costs`, { method: "POST", body });
  await toursWritten(qc);
}

/**
 * POST /safar/tours/{id}/bookings, settled: the booking's customer, head
 * count and travellers with the payments under `payments`, sent under one
 * key; the tours and their details go stale after it (and the dashboard).
 */
export function tourBookingSettlement(id: string, body: Omit<TourBooking, "payments" | "opId">): SettlementWrite {
  return { path: `/safar/tours/${id}/bookings`, body: { ...body }, member: "payments", invalidate: [tourKeys.all, tourKeys.details] };
}
