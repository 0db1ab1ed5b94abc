import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { HallEvent } from "./model";
import { EVENTS_KEY } from "./model";

export const eventsQuery = () =>
  queryOptions({ queryKey: EVENTS_KEY, queryFn: () => apiRead(wireList(wireRecord<HallEvent>({ id: entityId })), "/talar/events") });
