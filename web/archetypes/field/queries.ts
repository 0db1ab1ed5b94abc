import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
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
