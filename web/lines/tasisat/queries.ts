import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { InstallKit } from "./model";

export const TASISAT_KITS_KEY = ["tasisat-kits"] as const;
export const tasisatKitsQuery = () =>
  queryOptions({ queryKey: TASISAT_KITS_KEY, queryFn: () => apiRead(wireList(wireRecord<InstallKit>({ id: entityId })), "/tasisat/kits") });
