import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import type { PagedList } from "@/frame/session";
import { entityId, wireList, wirePage, wireRecord } from "@/framework/value/wire";
import { STOCK_DOCS_KEY } from "../keys";
import type { CountRow, StockCount } from "./CountsPage";
import type { StockDocRow } from "./DocsPage";
import type { StockDoc } from "./DocPage";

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
