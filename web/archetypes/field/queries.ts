import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import type { MoneyRequest, SettlementWrite } from "@/shared/settlement";
import { statusFilterQuery } from "@/frame/ui";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { textOrNumber } from "@/archetypes/shared/wire";
import type { EntityId } from "@/shared/vocabulary";
import {
  BUSINESS_MEMBERS_KEY,
  DELIVERABLE_KEY,
  FIELD_ROUTES_KEY,
  TRIPS_KEY,
  TRIP_KEY,
  TRIP_WRITE_KEYS,
  fieldReportKey,
  fieldVisitsKey,
  type BusinessMember,
  type DeliverableInvoice,
  type DeliveryTrip,
  type DeliveryTripRow,
  type RouteStop,
  type TripStop,
  type VisitorPerformance,
  type VisitRecord,
  type VisitRoute,
} from "./model";

const deliverableInvoiceSchema = wireRecord<DeliverableInvoice>({
  id: entityId,
  number: z.string(),
  customer: z.string(),
  hasGeo: z.boolean(),
  due: rialText,
});

/** GET /x/field/deliverable. */
export const deliverableQuery = () => queryOptions({ queryKey: DELIVERABLE_KEY, queryFn: () => apiRead(wireList(deliverableInvoiceSchema), "/x/field/deliverable") });

const businessMemberSchema = wireRecord<BusinessMember>({
  isActive: z.boolean(),
  user: wireRecord({ id: entityId, fullName: z.string().nullable(), mobile: z.string().nullable() }),
});

/** GET /members. */
export const businessMembersQuery = () => queryOptions({ queryKey: BUSINESS_MEMBERS_KEY, queryFn: () => apiRead(wireList(businessMemberSchema), "/members") });

const routeStopSchema = wireRecord<RouteStop>({
  personId: entityId,
  name: z.string(),
  geo: wireRecord({ lat: z.number(), lng: z.number() }).nullable(),
});

const visitRouteSchema = wireRecord<VisitRoute>({
  id: entityId,
  name: z.string(),
  weekdays: z.array(z.number()),
  visitor: z.string().nullable(),
  visitorUserId: entityId.nullable(),
  stops: wireList(routeStopSchema),
});

/** GET /x/field/routes. */
export const fieldRoutesQuery = () => queryOptions({ queryKey: FIELD_ROUTES_KEY, queryFn: () => apiRead(wireList(visitRouteSchema), "/x/field/routes") });

const optionalText = z.string().nullable().optional();
const figure = z.union([z.number(), z.string()]);

const performanceSchema = wireRecord<VisitorPerformance>({
  userId: entityId,
  visitor: z.string(),
  visits: figure,
  customers: figure,
  productive: figure,
  strikeRate: figure,
  orders: optionalText,
  collected: optionalText,
  offSite: figure,
});

const visitSchema = wireRecord<VisitRecord>({
  id: entityId,
  at: z.string(),
  visitor: z.string(),
  customer: z.string(),
  note: optionalText,
  result: z.string(),
  amount: optionalText,
  lat: z.number().nullable().optional(),
  lng: z.number().nullable().optional(),
  offSite: z.boolean().nullable().optional(),
  distanceM: z.number().nullable().optional(),
});

/** A trip row: its number, the driver and the count "delivered/stops" are drawn. */
const tripRowSchema = wireRecord<DeliveryTripRow>({
  id: entityId,
  number: textOrNumber,
  date: optionalText,
  driverName: z.string(),
  vehicle: optionalText,
  stops: z.number(),
  delivered: z.number(),
  failed: z.number(),
  due: optionalText,
  collected: optionalText,
  status: z.string(),
});

const tripStopSchema = wireRecord<TripStop>({
  id: entityId,
  row: z.number(),
  customer: z.string(),
  mobile: optionalText,
  invoice: z.object({ number: textOrNumber }).passthrough(),
  due: optionalText,
  status: z.string(),
  note: optionalText,
});

const tripSchema = wireRecord<DeliveryTrip>({
  number: textOrNumber,
  status: z.string(),
  summary: z.object({ due: optionalText, collected: optionalText, credit: optionalText, pending: z.number() }).passthrough(),
  stops: z.array(tripStopSchema),
});

export const fieldKeys = {
  report: fieldReportKey,
  visits: fieldVisitsKey,
  trips: [TRIPS_KEY] as const,
  trip: (id: EntityId) => [TRIP_KEY, id] as const,
};

/** GET /x/field/report: each visitor's visits, orders and collections in a date range. */
export const fieldReportQuery = (from: string, to: string) =>
  queryOptions({
    queryKey: fieldKeys.report(from, to),
    queryFn: () => apiRead(wireList(performanceSchema), "/x/field/report", { query: { from, to } }),
  });

/** GET /x/field/visits of a date range. */
export const fieldVisitsQuery = (from: string, to: string) =>
  queryOptions({
    queryKey: fieldKeys.visits(from, to),
    queryFn: () => apiRead(wireList(visitSchema), "/x/field/visits", { query: { from, to } }),
  });

/** GET /x/field/trips of one status: key [TRIPS_KEY, status]; "all" sends none. */
export function tripsQuery(status: string) {
  const { queryKey, query } = statusFilterQuery(TRIPS_KEY, status);
  return queryOptions({ queryKey, queryFn: () => apiRead(wireList(tripRowSchema), "/x/field/trips", { query }) });
}

/** GET /x/field/trips/{id}: one trip with its stops. */
export const tripQuery = (id: EntityId) =>
  queryOptions({ queryKey: fieldKeys.trip(id), queryFn: () => apiRead(tripSchema, `/x/field/trips/${id}`) });

/** Body of a route: its name, weekdays, visitor (a user of the business) and its stops in order; `id` when it is changed. */
export interface RouteBody {
  id?: EntityId;
  name: string;
  weekdays: number[];
  visitorUserId: EntityId | null;
  personIds: EntityId[];
}

/** POST /x/field/routes: a visiting route added or changed. */
export async function saveRoute(qc: QueryClient, body: RouteBody): Promise<void> {
  await apiRequest("/x/field/routes", { method: "POST", body });
  await invalidateAfterWrite(qc, FIELD_ROUTES_KEY);
}

/** POST /x/field/trips: a delivery trip loaded with invoices; the answer carries its id and number. */
export async function loadTrip(
  qc: QueryClient,
  body: { date: string; driverName: string; vehicle: string; invoiceIds: EntityId[] },
): Promise<{ id: EntityId; number: string }> {
  const answer = await apiRequest<{ id: EntityId; number: string }>("/x/field/trips", { method: "POST", body });
  await invalidateAfterWrite(qc, ...TRIP_WRITE_KEYS);
  return answer;
}

/** After a trip's write: the trips, the trip and the invoices still to deliver. */
export const tripWritten = (qc: QueryClient) => invalidateAfterWrite(qc, ...TRIP_WRITE_KEYS);

/** POST /x/field/trips/{id}/status: the trip set out, or settled. */
export async function setTripStatus(qc: QueryClient, id: EntityId, status: "out" | "settled"): Promise<void> {
  await apiRequest(`/x/field/trips/${id}/status`, { method: "POST", body: { status } });
  await tripWritten(qc);
}

/** The path of a stop's result; a delivery with something due is posted by the settlement with its payments. */
export const stopPath = (stop: Pick<TripStop, "id">) => `/x/field/stops/${stop.id}`;

/** POST /x/field/stops/{id} {status: "delivered"} with nothing due, under a key of its own (it closes the invoice's delivery). */
export const deliverStopRequest = (stop: TripStop): MoneyRequest => ({ path: stopPath(stop), body: { status: "delivered" } });

/** POST /x/field/stops/{id} {status: "failed"}: the stop not delivered, with the reason. */
export async function failStop(qc: QueryClient, stop: TripStop, note: string): Promise<void> {
  await apiRequest(stopPath(stop), { method: "POST", body: { status: "failed", note } });
  await tripWritten(qc);
}

/** A stop delivered and collected, settled: what was collected under `payments`; the trip goes stale after it. */
export const deliverStopSettlement = (stop: Pick<TripStop, "id">): SettlementWrite => ({ path: stopPath(stop), body: { status: "delivered" }, member: "payments", invalidate: TRIP_WRITE_KEYS });
