import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { Flock, FlockDaily, PoultryHall } from "./model";
import { DAILY_KEY, FLOCKS_KEY, HALLS_KEY, dailyKey } from "./model";

export const flocksQuery = () =>
  queryOptions({ queryKey: FLOCKS_KEY, queryFn: () => apiRead(wireList(wireRecord<Flock>({ id: entityId })), "/morghdari/flocks") });

export const hallsQuery = () =>
  queryOptions({ queryKey: HALLS_KEY, queryFn: () => apiRead(wireList(wireRecord<PoultryHall>({ id: entityId })), "/morghdari/halls") });

/** Every flock's daily records start with this key. */
export const dailyKeys = { all: [DAILY_KEY] as const };

/** One flock's daily records, kept as sent (a blank measure is drawn as blank). */
export const flockDailyQuery = (flockId: string) =>
  queryOptions({
    queryKey: dailyKey(flockId),
    queryFn: () => apiRead(wireList(wireRecord<FlockDaily>({ id: entityId })), `/morghdari/flocks/${encodeURIComponent(flockId)}/daily`),
  });

export const WRITES = [FLOCKS_KEY, HALLS_KEY, dailyKeys.all];
