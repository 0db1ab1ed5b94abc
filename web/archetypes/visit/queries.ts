import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, wireRecord } from "@/framework/value/wire";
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
