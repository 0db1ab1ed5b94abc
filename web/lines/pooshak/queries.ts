import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import { z } from "zod";
import { invoiceKeys } from "@/shared/vocabulary";
import type { CollectionStats } from "./CollectionsPage";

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

const statsSchema = wireRecord<CollectionStats>({
  collections: z.array(z.unknown()).optional(),
  models: z.array(z.unknown()).optional(),
});
const foundSchema = wireRecord<{ items: FoundInvoice[] }>({ items: wireList(wireRecord<FoundInvoice>({ id: entityId })) });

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

const exchangeInvoiceSchema = wireRecord<ExchangeInvoice>({ id: entityId, lines: z.array(wireRecord({ id: entityId })) });

/**
 * The invoice an exchange returns lines of, under the invoice's own key (so a
 * write to the invoice refreshes it); only the members the exchange reads are checked.
 */
export const exchangeInvoiceQuery = (id: string) =>
  queryOptions({
    queryKey: invoiceKeys.one(id),
    queryFn: () => apiRead(exchangeInvoiceSchema, `/invoices/${encodeURIComponent(id)}`),
  });
