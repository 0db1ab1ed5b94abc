import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import type { IsoDate } from "@/framework/value";
import type { PagedList } from "@/frame/session";
import { entityId, wireList, wirePage, wireRecord } from "@/framework/value/wire";
import { STOCK_DOCS_KEY } from "../keys";
import { itemKeys } from "../items/queries";
import { stockKeys } from "../stock/queries";
import type { stockDocBody, CountRow, StockCount, StockDoc, StockDocRow } from "./model";

const text = z.string();
const docRowSchema = wireRecord<StockDocRow>({ id: entityId, type: text, status: text });
const docSchema = wireRecord<StockDoc>({ id: entityId, type: text, status: text, lines: z.array(z.object({ id: entityId }).passthrough()) });
const countListSchema = wireList(wireRecord<CountRow>({ id: entityId, title: text, status: text }));
const countSchema = wireRecord<StockCount>({ title: text, status: text, lines: z.array(z.object({ id: entityId }).passthrough()) });

export const STOCK_DOCS_TAKE = 200;

/**
 * The keys of the stock documents and counts. The documents' family is the
 * one every stock write marks stale (`[STOCK_DOCS_KEY]`).
 */
export const stockDocKeys = {
  docs: [STOCK_DOCS_KEY] as const,
  list: (type: string) => [STOCK_DOCS_KEY, type] as const,
  doc: (id: string) => [STOCK_DOCS_KEY, "doc", id] as const,
  counts: ["stock-counts"] as const,
  count: (id: string | null) => ["stock-counts", id] as const,
};

/** The stock documents of one type ("" for all), the latest first. */
export const stockDocsQuery = (type: string) =>
  queryOptions({
    queryKey: stockDocKeys.list(type),
    queryFn: (): Promise<PagedList<StockDocRow>> => apiRead(wirePage(docRowSchema), "/inventory/docs", { query: { type, take: STOCK_DOCS_TAKE } }),
  });

export const stockDocQuery = (id: string) =>
  queryOptions({ queryKey: stockDocKeys.doc(id), queryFn: () => apiRead(docSchema, `/inventory/docs/${id}`) });

export const stockCountsQuery = () =>
  queryOptions({ queryKey: stockDocKeys.counts, queryFn: () => apiRead(countListSchema, "/inventory/counts") });

export const stockCountQuery = (id: string | null) =>
  queryOptions({ queryKey: stockDocKeys.count(id), queryFn: () => apiRead(countSchema, `/inventory/counts/${id}`) });

/** What a new stock document sends: its head and lines as `stockDocBody` reads them. */
export type StockDocBody = ReturnType<typeof stockDocBody>;

/** POST /inventory/docs: registers a stock document; the documents, the items' stock and the balances go stale. */
export async function createStockDoc(qc: QueryClient, body: StockDocBody): Promise<{ id: string }> {
  const saved = await apiRequest<{ id: string }>("/inventory/docs", { method: "POST", body });
  await invalidateAfterWrite(qc, stockDocKeys.docs, itemKeys.list, stockKeys.balances);
  return saved;
}

/** POST /inventory/docs/{id}/void: the document is voided, its stock and its accounting voucher reversed. */
export async function voidStockDoc(qc: QueryClient, id: string): Promise<void> {
  await apiRequest(`/inventory/docs/${id}/void`, { method: "POST" });
  await invalidateAfterWrite(qc, stockDocKeys.docs);
}

/** What a new count sends. */
export interface NewCountBody {
  title: string;
  warehouseId: string;
  date: IsoDate;
}

/** POST /inventory/counts: opens a count of one warehouse; the counts go stale. */
export async function createCount(qc: QueryClient, body: NewCountBody): Promise<{ id: string }> {
  const made = await apiRequest<{ id: string }>("/inventory/counts", { method: "POST", body });
  await invalidateAfterWrite(qc, stockDocKeys.counts);
  return made;
}

/** One entry of a count: a scanned barcode adds (`mode: "add"`), a picked item's typed quantity sets (`mode: "set"`). */
export type CountEntryBody = { barcode: string; qty: string; mode: "add" } | { itemId: string; qty: string; mode: "set" };

/**
 * POST /inventory/counts/{id}/items: records one entry of an open count. Only
 * the count itself moves, and the count page reads it again itself (after each
 * scan without waiting, so the next scan goes at once).
 */
export async function recordCountEntry(countId: string, body: CountEntryBody): Promise<void> {
  await apiRequest(`/inventory/counts/${countId}/items`, { method: "POST", body });
}

/** POST /inventory/counts/{id}/close: closes the count and issues its adjustment document; the counts go stale. */
export async function closeCount(qc: QueryClient, countId: string, zeroUncounted: boolean): Promise<void> {
  await apiRequest(`/inventory/counts/${countId}/close`, { method: "POST", body: { zeroUncounted } });
  await invalidateAfterWrite(qc, stockDocKeys.counts);
}
