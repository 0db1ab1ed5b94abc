import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { PhoneUnit, UsedPhonePurchase } from "./model";
import { DEVICES_KEY, USED_KEY } from "./model";

export const usedQuery = () =>
  queryOptions({ queryKey: USED_KEY, queryFn: () => apiRead(wireList(wireRecord<UsedPhonePurchase>({ id: entityId })), "/mobile/used") });

/** Every device list starts with this key. */
export const deviceKeys = { all: [DEVICES_KEY] as const };

/** The phones by status and search text; an empty filter is left out of the request. */
export const devicesQuery = (status: string, term: string) =>
  queryOptions({
    queryKey: [DEVICES_KEY, status, term],
    queryFn: () =>
      apiRead(wireList(wireRecord<PhoneUnit>({ serialId: entityId })), "/mobile/devices", {
        query: { status: status || undefined, search: term || undefined },
      }),
  });
