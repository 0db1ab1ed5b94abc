import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import type { UnclaimedJob } from "./AftercarePage";

export const UNCLAIMED_KEY = ["tamirat-unclaimed"] as const;
export const unclaimedQuery = () =>
  queryOptions({ queryKey: UNCLAIMED_KEY, queryFn: () => apiRead(wireList(wireRecord<UnclaimedJob>({})), "/tamirat/unclaimed") });
