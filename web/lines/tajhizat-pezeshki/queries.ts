import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { ServicedDevice } from "./model";

export const MED_DEVICES_KEY = ["med-devices"] as const;
export const medDevicesQuery = () =>
  queryOptions({ queryKey: MED_DEVICES_KEY, queryFn: () => apiRead(wireList(wireRecord<ServicedDevice>({ id: entityId })), "/tajhizat-pezeshki/devices") });

export const WRITE_KEYS = [MED_DEVICES_KEY];
