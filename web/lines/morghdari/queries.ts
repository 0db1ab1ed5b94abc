import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { Flock, PoultryHall } from "./model";
import { FLOCKS_KEY, HALLS_KEY } from "./model";

export const flocksQuery = () =>
  queryOptions({ queryKey: FLOCKS_KEY, queryFn: () => apiRead(wireList(wireRecord<Flock>({ id: entityId })), "/morghdari/flocks") });

export const hallsQuery = () =>
  queryOptions({ queryKey: HALLS_KEY, queryFn: () => apiRead(wireList(wireRecord<PoultryHall>({ id: entityId })), "/morghdari/halls") });
