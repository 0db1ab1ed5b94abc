import { fieldSalesVocabulary, type DeliveryStatus, type TripStatus, type VisitOutcome } from "@/framework/engines";
import type { BadgeTone } from "@/frame/ui";
import type { EntityId } from "@/shared/vocabulary";

export interface VisitorPerformance {
  userId: EntityId;
  visitor: string;
  visits: number;
  customers: number;
  productive: number;
  strikeRate: number | string;
  orders: string;
  collected: string;
  offSite: number;
}

export interface VisitRecord {
  id: EntityId;
  at: string;
  visitor: string;
  customer: string;
  note: string | null;
  result: VisitOutcome;
  amount: string;
  lat: number | null;
  lng: number | null;
  offSite: boolean;
  distanceM: number | null;
}

export interface RouteStop {
  personId: EntityId;
  name: string;
  geo: { lat: number; lng: number } | null;
}

export interface VisitRoute {
  id: EntityId;
  name: string;
  weekdays: number[];
  visitor: string | null;
  visitorUserId: EntityId | null;
  stops: RouteStop[];
}

export interface DeliveryTripRow {
  id: EntityId;
  number: string;
  date: string;
  driverName: string;
  vehicle: string | null;
  stops: number;
  delivered: number;
  failed: number;
  due: string;
  collected: string;
  status: TripStatus;
}

export interface TripStop {
  id: EntityId;
  row: number;
  customer: string;
  geo: { lat: number; lng: number } | null;
  mobile: string | null;
  invoice: { number: string };
  due: string;
  status: DeliveryStatus;
  note: string | null;
}

export interface DeliveryTrip {
  number: string;
  status: TripStatus;
  summary: { due: string; collected: string; credit: string; pending: number };
  stops: TripStop[];
}

export interface DeliverableInvoice {
  id: EntityId;
  number: string;
  customer: string;
  hasGeo: boolean;
  due: string;
}

export interface BusinessMember {
  isActive: boolean;
  user: { id: EntityId; fullName: string | null; mobile: string | null };
}

export const fieldReportKey = (from: string, to: string) => ["field-report", from, to] as const;
export const fieldVisitsKey = (from: string, to: string) => ["field-visits", from, to] as const;
export const FIELD_ROUTES_KEY = ["field-routes"] as const;
/** The business members (users), as the settings page keys them too. */
export const BUSINESS_MEMBERS_KEY = ["members"] as const;
/** The trips lists, keyed [TRIPS_KEY, status]: a page that changes trips marks [TRIPS_KEY] stale. */
export const TRIPS_KEY = "trips";
export const TRIP_KEY = "trip";
export const DELIVERABLE_KEY = ["deliverable"] as const;
/** What a change to a trip or a stop makes stale. */
export const TRIP_WRITE_KEYS = [[TRIPS_KEY], [TRIP_KEY], DELIVERABLE_KEY];

const TRIP_TONE: Record<TripStatus, BadgeTone> = { open: "blue", out: "amber", settled: "neutral" };
export const TRIP_STATUS_MAP = Object.fromEntries(
  fieldSalesVocabulary.TRIP_STATUSES.map((s) => [s, { label: fieldSalesVocabulary.TRIP_STATUS_LABEL[s], tone: TRIP_TONE[s] }]),
) as Record<TripStatus, { label: string; tone: BadgeTone }>;

const DELIVERY_TONE: Record<DeliveryStatus, BadgeTone> = { pending: "neutral", delivered: "green", failed: "red" };
export const DELIVERY_STATUS_MAP = Object.fromEntries(
  (Object.keys(fieldSalesVocabulary.DELIVERY_STATUS_LABEL) as DeliveryStatus[]).map((s) => [
    s,
    { label: fieldSalesVocabulary.DELIVERY_STATUS_LABEL[s], tone: DELIVERY_TONE[s] },
  ]),
) as Record<DeliveryStatus, { label: string; tone: BadgeTone }>;

/** The route's stops with the customer added last, unless already on it. */
export function addStop(stops: readonly RouteStop[], stop: RouteStop): RouteStop[] {
  return stops.some((s) => String(s.personId) === String(stop.personId)) ? [...stops] : [...stops, stop];
}

/** The stops with the one at `index` swapped with its neighbour (`by` -1 up, +1 down); unchanged at an end. */
export function moveStop<T>(stops: readonly T[], index: number, by: -1 | 1): T[] {
  const to = index + by;
  if (to < 0 || to >= stops.length) return [...stops];
  const next = [...stops];
  [next[index], next[to]] = [next[to], next[index]];
  return next;
}

/** Whether an amount text from the service is above 0. */
export const isPositiveAmount = (text: string | null | undefined) => /^\d+$/.test((text ?? "").trim()) && BigInt(text!.trim()) > 0n;
