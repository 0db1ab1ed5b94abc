import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import type { MechanicShare } from "./model";
import { SHARES_KEY } from "./model";

export const sharesQuery = () =>
  queryOptions({ queryKey: SHARES_KEY, queryFn: () => apiRead(wireList(wireRecord<MechanicShare>({})), "/mekaniki/shares") });
