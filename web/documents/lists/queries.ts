import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import type { ListResource } from "@/frame/ui";
import { entityId, wirePage, wireRecord } from "@/framework/value/wire";
import type { InvoiceStatus, InvoiceType } from "@/shared/vocabulary";
import { draftFromReading, type InvoiceReading } from "./reading";

/** A row of GET /invoices. */
export interface InvoiceListRow {
  id: string;
  number: number;
  date: string;
  personName: string | null;
  status: InvoiceStatus;
  type: InvoiceType;
  total: string;
  paidAmount: string;
}

/** The answer of GET /invoices: a page of rows with the sums of all matching documents. */
export interface InvoiceListPage {
  items: InvoiceListRow[];
  total: number;
  sumTotal: string;
  sumPaid: string;
}

/** The answer of GET /ai, as far as the document lists read it. */
export interface AssistantInfo {
  enabled: boolean;
  features?: { ocr?: boolean };
}

const infoSchema = wireRecord<AssistantInfo>({
  enabled: z.boolean(),
  features: z.object({ ocr: z.boolean().optional() }).passthrough().nullable().optional(),
});

export const assistantInfoKey = ["ai-info"] as const;

/** Whether the service's assistant is on, and what it can do. */
export const assistantInfoQuery = () => queryOptions({ queryKey: assistantInfoKey, queryFn: () => apiRead(infoSchema, "/ai") });

const invoiceRowSchema = wireRecord<InvoiceListRow>({ id: entityId, number: z.number(), status: z.string(), type: z.string() });

/** The key every document list sits under; a document write marks it stale. */
export const invoiceListKeys = { all: ["invoices"] as const, type: (type: InvoiceType) => ["invoices", type] as const };

/** The documents of one type, paged; the answer also carries the sums of every matching document. */
export const invoicesList = (type: InvoiceType): ListResource<InvoiceListRow> => ({
  queryKey: invoiceListKeys.type(type),
  path: "/invoices",
  schema: wirePage(invoiceRowSchema),
});

/** POST /ai/read-invoice: the assistant reads a supplier's invoice from a photo or PDF; nothing is recorded. */
export function readInvoicePhoto(body: { data: string; mediaType: string }): Promise<InvoiceReading> {
  return apiRequest<InvoiceReading>("/ai/read-invoice", { method: "POST", body });
}

/** POST /invoices: the purchase draft made from a reading; the document lists go stale. */
export async function createDraftFromReading(qc: QueryClient, reading: InvoiceReading): Promise<{ id: string }> {
  const made = await apiRequest<{ id: string }>("/invoices", { method: "POST", body: draftFromReading(reading) });
  await invalidateAfterWrite(qc, invoiceListKeys.all);
  return made;
}
