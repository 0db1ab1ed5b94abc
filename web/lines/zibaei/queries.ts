import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import type { MaterialUsageRow } from "./model";
import { USAGE_KEY } from "./model";

export const usageQuery = () =>
  queryOptions({ queryKey: USAGE_KEY, queryFn: () => apiRead(wireList(wireRecord<MaterialUsageRow>({})), "/zibaei/usage") });
