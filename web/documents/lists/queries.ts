import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import type { ListResource } from "@/frame/ui";
import { entityId, wirePage, wireRecord } from "@/framework/value/wire";
import type { InvoiceType } from "@/shared/vocabulary";
import type { InvoiceListRow } from "./DocumentList";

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
