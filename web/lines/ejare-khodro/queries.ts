import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { FLEET_KEY } from "./model";
import type { FleetBoard } from "./model";

/** GET /ejare-khodro/board, kept as sent; the page reads its members. */
export const fleetQuery = () => queryOptions({ queryKey: FLEET_KEY, queryFn: () => apiRead(wireRecord<FleetBoard>({}), "/ejare-khodro/board") });
