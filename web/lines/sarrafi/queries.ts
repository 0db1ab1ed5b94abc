import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { FxDeskState, FxTrade } from "./model";

export const FX_TRADES_KEY = ["fx-trades"] as const;
export const fxTradesQuery = () =>
  queryOptions({ queryKey: FX_TRADES_KEY, queryFn: () => apiRead(wireList(wireRecord<FxTrade>({ id: entityId })), "/sarrafi/trades") });

export const FX_DESK_KEY = ["fx-desk"] as const;

/** How often the desk's rates and holdings are asked anew. */
const DESK_REFRESH_MS = 60_000;

const deskSchema = wireRecord<FxDeskState>({ rows: z.array(z.object({ code: z.string() }).passthrough()) });

/** The desk: each currency's rates and holdings, today's profit and the identification threshold; asked again every minute. */
export const fxDeskQuery = () =>
  queryOptions({ queryKey: FX_DESK_KEY, queryFn: () => apiRead(deskSchema, "/sarrafi/desk"), refetchInterval: DESK_REFRESH_MS });

export const WRITES = [FX_DESK_KEY, FX_TRADES_KEY];
