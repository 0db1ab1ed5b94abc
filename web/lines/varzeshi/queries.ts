import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { TeamOrder } from "./model";

export const TEAM_ORDERS_KEY = ["team-orders"] as const;
export const teamOrdersQuery = () =>
  queryOptions({ queryKey: TEAM_ORDERS_KEY, queryFn: () => apiRead(wireList(wireRecord<TeamOrder>({ id: entityId })), "/varzeshi/team-orders") });

export const WRITE_KEYS = [TEAM_ORDERS_KEY];
