import { type QueryClient, queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, quantityText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { GOLD_ACCOUNTS_KEY, GOLD_ACCOUNT_KEY, GOLD_PIECES_KEY, GOLD_QUOTE_KEY } from "./model";
import type { GoldAccount, GoldAccountRow, Id } from "./model";
import type { GoldBasket, GoldQuote } from "./sale";
import type { GoldPiece } from "./showcase";
import { type MoneyRequest } from "@/shared/settlement";
import type { SettlementWrite } from "@/shared/settlement";

const accountRowSchema = wireRecord<GoldAccountRow>({ personId: z.union([entityId, z.number()]), grams: quantityText, count: z.number() });

/** GET /gold/accounts: every person with a gold account and its balance in grams. */
export const goldAccountsQuery = () =>
  queryOptions({ queryKey: GOLD_ACCOUNTS_KEY, queryFn: () => apiRead(wireList(accountRowSchema), "/gold/accounts") });

const accountSchema = wireRecord<GoldAccount>({
  balance: quantityText,
  txns: wireList(wireRecord({ id: z.union([entityId, z.number()]), createdAt: z.string(), grams: quantityText })),
});

/** GET one person's gold account: its balance and its movements (asked once a person is chosen). */
export const goldAccountQuery = (personId: Id | null) =>
  queryOptions({
    queryKey: [...GOLD_ACCOUNT_KEY, personId],
    queryFn: () => apiRead(accountSchema, `/gold/accounts/${encodeURIComponent(String(personId!))}`),
  });

const quoteSchema = wireRecord<GoldQuote>({
  pieces: wireList(wireRecord({ tag: z.string(), total: rialText })),
  coins: wireList(wireRecord({ code: z.string(), total: rialText })),
  old: wireList(wireRecord({ total: rialText })),
  saleTotal: rialText,
  buyTotal: rialText,
  net: rialText,
});

/** POST /gold/quote: the price of a basket at the day's rate. Only reads. */
export const goldQuoteQuery = (basket: GoldBasket) =>
  queryOptions({ queryKey: [...GOLD_QUOTE_KEY, basket], queryFn: () => apiRead(quoteSchema, "/gold/quote", { method: "POST", body: basket }) });

const pieceSchema = wireRecord<GoldPiece>({ id: z.union([entityId, z.number()]), tag: z.string(), weight: quantityText, status: z.string() });

/** GET /gold/pieces of one status, matching a search (each left out when empty). */
export const goldPiecesQuery = (status: string, search: string) =>
  queryOptions({
    queryKey: [...GOLD_PIECES_KEY, status, search],
    queryFn: () => {
      const query: Record<string, string> = {};
      if (status) query.status = status;
      if (search.trim()) query.search = search.trim();
      return apiRead(wireList(pieceSchema), `/gold/pieces?${new URLSearchParams(query)}`.replace(/\?$/, ""));
    },
  });

/** A gold account entry: a person's gold taken in or given out by weight and fineness, with a note. */
export type GoldAccountBody = { personId: string | null; kind: string; weight: string; karat: number | null; note: string };

/** POST /gold/accounts: an entry with no money (a deposit or withdrawal of gold); the answer holds the balance. */
export async function postGoldAccount(qc: QueryClient, body: GoldAccountBody): Promise<unknown> {
  const answer = await apiRequest("/gold/accounts", { method: "POST", body });
  await invalidateAfterWrite(qc, GOLD_ACCOUNTS_KEY, GOLD_ACCOUNT_KEY);
  return answer;
}

/** The same entry bought or sold for money, its amount settled (the settlement's own request). */
export const goldAccountRequest = (body: GoldAccountBody): MoneyRequest => ({ path: "/gold/accounts", body });

/** POST /gold/pieces: a piece put in the showcase (an empty tag lets the service give one). */
export const createGoldPiece = (body: Record<string, unknown>) => apiRequest<GoldPiece>("/gold/pieces", { method: "POST", body });

/** POST /gold/pieces/{id}/return: a consigned piece given back to its consignor. */
export const returnGoldPiece = (id: string) => apiRequest(`/gold/pieces/${encodeURIComponent(id)}/return`, { method: "POST" });

/** Marks the pieces stale after a write on them. */
export const piecesWritten = (qc: QueryClient) => invalidateAfterWrite(qc, GOLD_PIECES_KEY);

/** POST /gold/melt: used gold melted; the answer gives the grams lost. Nothing on screen lists melts, so nothing goes stale. */
export const meltGold = (body: { weightIn: string; weightOut: string; note: string }) =>
  apiRequest<{ lossGrams: string | number }>("/gold/melt", { method: "POST", body });

/** POST /gold/sell: the basket sold (and the old gold bought in exchange), the difference settled. */
export const goldSaleRequest = (body: GoldBasket & { personId: string | null }): MoneyRequest => ({ path: "/gold/sell", body: { ...body } });

/** `goldAccountRequest` settled, its payment lines under `payments`; `[GOLD_ACCOUNTS_KEY, GOLD_ACCOUNT_KEY]` and the dashboard go stale after it. */
export const goldAccountSettlement = (body: GoldAccountBody): SettlementWrite => ({ ...goldAccountRequest(body), member: "payments", invalidate: [GOLD_ACCOUNTS_KEY, GOLD_ACCOUNT_KEY] });

/** `goldSaleRequest` settled, its payment lines under `payments`; `[GOLD_PIECES_KEY]` and the dashboard go stale after it. */
export const goldSaleSettlement = (body: GoldBasket & { personId: string | null }): SettlementWrite => ({ ...goldSaleRequest(body), member: "payments", invalidate: [GOLD_PIECES_KEY] });
