import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { FarmerFile, PesticideRx } from "./model";
import { FARMERS_KEY, RX_KEY } from "./model";

export const rxQuery = () =>
  queryOptions({ queryKey: RX_KEY, queryFn: () => apiRead(wireList(wireRecord<PesticideRx>({ id: entityId })), "/nahade/rx") });

export const farmersQuery = () =>
  queryOptions({ queryKey: FARMERS_KEY, queryFn: () => apiRead(wireList(wireRecord<FarmerFile>({ id: entityId })), "/nahade/farmers") });
