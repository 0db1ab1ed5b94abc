import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { FxTrade } from "./model";

export const FX_TRADES_KEY = ["fx-trades"] as const;
export const fxTradesQuery = () =>
  queryOptions({ queryKey: FX_TRADES_KEY, queryFn: () => apiRead(wireList(wireRecord<FxTrade>({ id: entityId })), "/sarrafi/trades") });
