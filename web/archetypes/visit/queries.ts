import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, wireRecord } from "@/framework/value/wire";
import type { FieldVisit } from "@/devices-pos/offline";
import { FIELD_TODAY_KEY, fieldTodayKey, type FieldDay, type Position, type VisitStop } from "./model";

/** A day's list is fresh this long; a newer position asks again anyway (it is in the key). */
const FRESH_MS = 60_000;

const stopSchema = wireRecord<VisitStop>({
  personId: entityId,
  routeId: entityId,
  name: z.string(),
  route: z.string(),
  distanceM: z.number().nullable().optional(),
  visited: z.string().nullable().optional(),
  mobile: z.string().nullable().optional(),
  geo: z.object({ lat: z.number(), lng: z.number() }).passthrough().nullable().optional(),
});

/** The visitor's day: the weekday and routes make the page's description. */
const daySchema = wireRecord<FieldDay>({ weekday: z.string(), routes: z.array(z.string()), stops: z.array(stopSchema) });

export const visitKeys = { today: FIELD_TODAY_KEY, todayAt: fieldTodayKey };

/** GET /x/field/today, nearest first from where the visitor stands (no position sends none). */
export const fieldTodayQuery = (position: Position | null) =>
  queryOptions({
    queryKey: visitKeys.todayAt(position),
    queryFn: () => apiRead(daySchema, "/x/field/today", { query: position ? { lat: position.lat, lng: position.lng } : {} }),
    staleTime: FRESH_MS,
  });

/**
 * POST /x/field/visits: a visit sent at once, where the device keeps no
 * queue; its key (`opId`, made when the visit was opened) lets the service
 * take a resend as the same visit.
 */
export async function sendVisit(opId: string, visit: FieldVisit): Promise<void> {
  await apiRequest("/x/field/visits", { method: "POST", body: { opId, ...visit } });
}

/** After a visit is recorded (sent or queued): today's list, and the dashboard. */
export const visitRecorded = (qc: QueryClient) => invalidateAfterWrite(qc, visitKeys.today);
