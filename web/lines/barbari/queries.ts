import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { statusFilterQuery } from "@/frame/ui";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { DRIVERS_KEY, WAYBILLS_KEY } from "./model";
import type { FreightDriver, Waybill } from "./model";

const freightDriverSchema = wireRecord<FreightDriver>({
  id: entityId,
  name: z.string(),
  mobile: z.string().nullable(),
  balance: rialText,
  inTransit: z.number(),
  monthLoads: z.number(),
  monthFreight: rialText,
  monthCommission: rialText,
});

/** GET /barbari/drivers. */
export const driversQuery = () => queryOptions({ queryKey: DRIVERS_KEY, queryFn: () => apiRead(wireList(freightDriverSchema), "/barbari/drivers") });

/** GET /barbari/waybills of one status filter ("همه": no status sent). */
export const waybillsQuery = (status: string) => {
  const { queryKey, query } = statusFilterQuery(WAYBILLS_KEY, status);
  return queryOptions({ queryKey, queryFn: () => apiRead(wireList(wireRecord<Waybill>({ id: entityId, freight: rialText, commission: rialText })), "/barbari/waybills", { query }) });
};

/** Every cached list of waybills, whatever its filter, and the drivers' balances. */
export const WRITES = [[WAYBILLS_KEY], DRIVERS_KEY];
