import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { UsedPhonePurchase } from "./model";
import { USED_KEY } from "./model";

export const usedQuery = () =>
  queryOptions({ queryKey: USED_KEY, queryFn: () => apiRead(wireList(wireRecord<UsedPhonePurchase>({ id: entityId })), "/mobile/used") });
