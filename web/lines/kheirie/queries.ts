import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireRecord } from "@/framework/value/wire";
import type { CharityHub } from "./model";

export const CHARITY_HUB_KEY = ["charity-hub"] as const;
export const charityHubQuery = () =>
  queryOptions({ queryKey: CHARITY_HUB_KEY, queryFn: () => apiRead(wireRecord<CharityHub>({}), "/kheirie/hub") });
