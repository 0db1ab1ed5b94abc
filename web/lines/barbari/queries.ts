import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { statusFilterQuery } from "@/frame/ui";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { DRIVERS_KEY, WAYBILLS_KEY } from "./model";
import type { FreightDriver, Waybill } from "./model";

/** GET /barbari/drivers, kept as sent; the page reads its members. */
export const driversQuery = () => queryOptions({ queryKey: DRIVERS_KEY, queryFn: () => apiRead(wireList(wireRecord<FreightDriver>({})), "/barbari/drivers") });

/** GET /barbari/waybills of one status filter ("همه": no status sent). */
export const waybillsQuery = (status: string) => {
  const { queryKey, query } = statusFilterQuery(WAYBILLS_KEY, status);
  return queryOptions({ queryKey, queryFn: () => apiRead(wireList(wireRecord<Waybill>({ id: entityId, freight: rialText, commission: rialText })), "/barbari/waybills", { query }) });
};

/** Every cached list of waybills, whatever its filter, and the drivers' balances. */
export const WRITES = [[WAYBILLS_KEY], DRIVERS_KEY];
