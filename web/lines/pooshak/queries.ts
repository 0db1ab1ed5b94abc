import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { ACTIVE_PROMOTIONS_KEY } from "@/shared/promotions/useActivePromotions";
import { entityId, quantityText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { z } from "zod";
import { invoiceKeys } from "@/shared/vocabulary";

export interface GiftVoucher {
  code: string;
  amount: string;
}

export interface CollectionRow {
  collection: string;
  season: string;
  models: number;
  onHand: number;
  stockValue: string;
  sold: number;
  sales: string;
  sellThrough: number | null;
}

export interface ModelRow {
  id: string;
  code: string;
  name: string;
  collection: string;
  variants: number;
  onHand: number;
  sold: number;
  sellThrough: number | null;
}

/** Either list may be left out of the answer. */
export interface CollectionStats {
  collections?: CollectionRow[];
  models?: ModelRow[];
}

/** A final sale invoice as the exchange search lists it. */
export interface FoundInvoice {
  id: string;
  number: string | number;
  date: string;
  personName: string | null;
}

export const pooshakKeys = {
  collections: (from: string | null, to: string | null) => ["collections", from, to] as const,
  found: (text: string) => ["exchange-find", text] as const,
};

const collectionRowSchema = wireRecord<CollectionRow>({
  collection: z.string(),
  season: z.string(),
  models: z.number(),
  onHand: z.number(),
  stockValue: rialText,
  sold: z.number(),
  sales: rialText,
  sellThrough: z.number().nullable(),
});

const modelRowSchema = wireRecord<ModelRow>({
  id: entityId,
  code: z.string(),
  name: z.string(),
  collection: z.string(),
  variants: z.number(),
  onHand: z.number(),
  sold: z.number(),
  sellThrough: z.number().nullable(),
});

/** The page reads a missing list as empty. */
const statsSchema = wireRecord<CollectionStats>({
  collections: wireList(collectionRowSchema).optional(),
  models: wireList(modelRowSchema).optional(),
});

const foundInvoiceSchema = wireRecord<FoundInvoice>({
  id: entityId,
  number: z.union([z.string(), z.number()]),
  date: z.string(),
  personName: z.string().nullish(),
});
const foundSchema = wireRecord<{ items: FoundInvoice[] }>({ items: wireList(foundInvoiceSchema) });

/** The sales of the collections and models between two days. */
export const collectionStatsQuery = (from: string | null, to: string | null) =>
  queryOptions({
    queryKey: pooshakKeys.collections(from, to),
    queryFn: () => apiRead(statsSchema, "/pooshak/collections", { query: { from: from!, to: to! } }),
  });

/** The final sale invoices whose number matches what was typed. */
export const foundInvoicesQuery = (text: string) =>
  queryOptions({
    queryKey: pooshakKeys.found(text),
    queryFn: () => apiRead(foundSchema, "/invoices", { query: { type: "sale", status: "final", search: text } }),
  });

/** An invoice's lines as the exchange returns them. */
export interface ExchangeInvoice {
  id: string;
  number: string | number;
  personId: string | null;
  lines: Array<{ id: string; itemId: string | null; description: string; qty: string; lineTotal: string }>;
}

/** The invoice's lines; a line without an item (a charge) has no `itemId` and is not offered for return. */
const exchangeInvoiceSchema = wireRecord<ExchangeInvoice>({
  id: entityId,
  personId: entityId.nullish(),
  lines: wireList(
    wireRecord<ExchangeInvoice["lines"][number]>({
      id: entityId,
      itemId: entityId.nullish(),
      description: z.string(),
      qty: quantityText,
      lineTotal: rialText,
    }),
  ),
});

/**
 * The invoice an exchange returns lines of, under the invoice's own key (so a
 * write to the invoice refreshes it); only the members the exchange reads are checked.
 */
export const exchangeInvoiceQuery = (id: string) =>
  queryOptions({
    queryKey: invoiceKeys.one(id),
    queryFn: () => apiRead(exchangeInvoiceSchema, `/invoices/${encodeURIComponent(id)}`),
  });

/** A stepped markdown of a collection: from `start`, each step's discount (basis points) after so many days. */
export interface MarkdownBody {
  collection: string;
  start: string;
  steps: Array<{ days: number; percentBp: number }>;
}

/**
 * POST /pooshak/markdown: makes one promotion per step over the collection's
 * items. The till reads its promotions again at once, not at its next refresh.
 */
export async function createMarkdown(qc: QueryClient, body: MarkdownBody): Promise<{ promotions: unknown[] | number; items: number }> {
  const answer = await apiRequest<{ promotions: unknown[] | number; items: number }>("/pooshak/markdown", { method: "POST", body });
  await invalidateAfterWrite(qc, ["promotions"], ACTIVE_PROMOTIONS_KEY);
  return answer;
}

/** The lines of a sale given back, each with the quantity returned as typed decimal text. */
export interface ExchangeBody {
  invoiceId: string;
  lines: Array<{ lineId: string; qty: string }>;
}

/** POST /pooshak/exchange: the lines come back and a gift voucher of their worth is issued. */
export async function exchangeForVoucher(qc: QueryClient, body: ExchangeBody): Promise<{ card: GiftVoucher }> {
  const answer = await apiRequest<{ card: GiftVoucher }>("/pooshak/exchange", { method: "POST", body });
  await invalidateAfterWrite(qc, invoiceKeys.one(body.invoiceId));
  return answer;
}
