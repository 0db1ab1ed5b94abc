import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import type { MoneyRequest, SettlementWrite } from "@/shared/settlement";
import { RATES_KEY } from "@/archetypes/rates/model";
import { entityId, quantityText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { FxDeskRow, FxDeskState, FxSide, FxTrade } from "./model";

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

/** A currency bought from or sold to a customer: the quantity as typed decimal text; the national id only when newly typed. */
export interface FxTradeBody {
  side: FxSide;
  code: string;
  qty: string;
  personId: string | number | null;
  nationalId: string | null;
}

/** POST /sarrafi/trades, settled (the rials in `payments`); `WRITES` go stale after it. */
export const fxTradeRequest = (body: FxTradeBody): MoneyRequest => ({ path: "/sarrafi/trades", body: { ...body } });

/** POST /x/rates: a currency's buying and selling rate today (its code in lower case, rials as text). */
export async function saveFxRate(qc: QueryClient, body: { code: string; buy: string; sell: string }): Promise<void> {
  await apiRequest("/x/rates", { method: "POST", body });
  await invalidateAfterWrite(qc, ...WRITES, RATES_KEY);
}

/** A customer's currency held in custody (a signed amount: a withdrawal is below 0); `note` only when typed. */
export interface CustodyBody {
  personId: string | number;
  code: string;
  amount: string | null;
  note?: string;
}

/** POST /sarrafi/custody. */
export async function recordCustody(qc: QueryClient, body: CustodyBody): Promise<void> {
  await apiRequest("/sarrafi/custody", { method: "POST", body });
  await invalidateAfterWrite(qc, ...WRITES);
}

/** POST /sarrafi/currencies: a currency added to the desk. */
export async function addDeskCurrency(qc: QueryClient, code: string): Promise<void> {
  await apiRequest("/sarrafi/currencies", { method: "POST", body: { code } });
  await invalidateAfterWrite(qc, ...WRITES);
}

/** `fxTradeRequest` settled, its payment lines under `payments`; `WRITES` and the dashboard go stale after it. */
export const fxTradeSettlement = (body: FxTradeBody): SettlementWrite => ({ ...fxTradeRequest(body), member: "payments", invalidate: WRITES });
