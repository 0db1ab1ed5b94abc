import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { BodyRates, GarageEstimate, MechanicShare } from "./model";
import { ESTIMATES_KEY, RATES_KEY, SHARES_KEY } from "./model";

export const sharesQuery = () =>
  queryOptions({ queryKey: SHARES_KEY, queryFn: () => apiRead(wireList(wireRecord<MechanicShare>({})), "/mekaniki/shares") });

/** Every estimate list starts with this key. */
export const estimateKeys = { all: [ESTIMATES_KEY] as const };

/** The estimates in one status. */
export const estimatesQuery = (status: string) =>
  queryOptions({
    queryKey: [ESTIMATES_KEY, status],
    queryFn: () => apiRead(wireList(wireRecord<GarageEstimate>({ id: entityId })), "/mekaniki/estimates", { query: { status } }),
  });

/** The body-work rates, kept as sent (the page reads only whole-rial texts and treats the rest as unset). */
export const bodyRatesQuery = () => queryOptions({ queryKey: RATES_KEY, queryFn: () => apiRead(wireRecord<BodyRates>({}), "/mekaniki/rates") });
