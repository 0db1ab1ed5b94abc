import { queryOptions } from "@tanstack/react-query";
import { DASHBOARD_KEY, apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { ChildRecord } from "./model";

export const MAHD_CHILDREN_KEY = ["mahd-children"] as const;
export const mahdChildrenQuery = () =>
  queryOptions({ queryKey: MAHD_CHILDREN_KEY, queryFn: () => apiRead(wireList(wireRecord<ChildRecord>({ id: entityId })), "/mahd/children") });

export const WRITES = [MAHD_CHILDREN_KEY, DASHBOARD_KEY] as const;
