import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, quantityText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { FxDeskRow, FxDeskState, FxTrade } from "./model";

const tradeSchema = wireRecord<FxTrade>({
  id: entityId,
  createdAt: z.string(),
  side: z.enum(["buy", "sell"]),
  code: z.string(),
  qty: quantityText,
  rate: rialText,
  rialAmount: rialText,
  person: z.string(),
  nationalId: z.string().nullable(),
});

export const FX_TRADES_KEY = ["fx-trades"] as const;

/** The trades of the desk, the latest first. */
export const fxTradesQuery = () =>
  queryOptions({ queryKey: FX_TRADES_KEY, queryFn: () => apiRead(wireList(tradeSchema), "/sarrafi/trades") });

export const FX_DESK_KEY = ["fx-desk"] as const;

/** How often the desk's rates and holdings are asked anew. */
const DESK_REFRESH_MS = 60_000;

/** Units held or traded: a number, or decimal text as the value kit reads it. */
const units = z.union([z.number(), quantityText]);

/** A currency's card: a rate not set is null (its button stays shut), never missing. */
const deskRowSchema = wireRecord<FxDeskRow>({
  code: z.string(),
  name: z.string(),
  buy: rialText.nullable(),
  sell: rialText.nullable(),
  spreadPct: z.union([z.number(), z.string()]).nullish(),
  at: z.string().nullable(),
  own: z.number(),
  avgCost: rialText.nullish(),
  custody: units,
  vault: units,
  market: rialText,
  book: rialText,
  today: wireRecord<FxDeskRow["today"]>({ bought: units, sold: units, profit: rialText }),
});

const deskSchema = wireRecord<FxDeskState>({ profitToday: rialText, threshold: rialText, rows: wireList(deskRowSchema) });

/** The desk: each currency's rates and holdings, today's profit and the identification threshold; asked again every minute. */
export const fxDeskQuery = () =>
  queryOptions({ queryKey: FX_DESK_KEY, queryFn: () => apiRead(deskSchema, "/sarrafi/desk"), refetchInterval: DESK_REFRESH_MS });

export const WRITES = [FX_DESK_KEY, FX_TRADES_KEY];
