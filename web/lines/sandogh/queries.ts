import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireRecord } from "@/framework/value/wire";
import type { LoanFundState } from "./model";

export const FUND_STATE_KEY = ["fund-state"] as const;
export const fundStateQuery = () =>
  queryOptions({ queryKey: FUND_STATE_KEY, queryFn: () => apiRead(wireRecord<LoanFundState>({}), "/sandogh/state") });
