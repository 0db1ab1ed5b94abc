import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { DRIVERS_KEY } from "./model";
import type { FreightDriver } from "./model";

/** GET /barbari/drivers, kept as sent; the page reads its members. */
export const driversQuery = () => queryOptions({ queryKey: DRIVERS_KEY, queryFn: () => apiRead(wireList(wireRecord<FreightDriver>({})), "/barbari/drivers") });
