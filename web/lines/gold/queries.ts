import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, quantityText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { GOLD_ACCOUNTS_KEY, GOLD_ACCOUNT_KEY, GOLD_PIECES_KEY, GOLD_QUOTE_KEY } from "./model";
import type { GoldAccount, GoldAccountRow, Id } from "./model";
import type { GoldBasket, GoldQuote } from "./sale";
import type { GoldPiece } from "./showcase";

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
