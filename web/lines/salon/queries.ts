import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { SalonPackage } from "./model";
import { SALON_PACKAGES_KEY } from "./model";

export const salonPackagesQuery = () =>
  queryOptions({ queryKey: SALON_PACKAGES_KEY, queryFn: () => apiRead(wireList(wireRecord<SalonPackage>({ id: entityId })), "/salon/packages") });
