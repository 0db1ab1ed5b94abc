import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { invoiceSchema } from "./schemas";

/** The query key of one document, shared with the lists, the print page and the view. */
export const invoiceKey = (id: string) => ["invoice", id] as const;

/** One document, read through its schema: the editor, the view and the print page share it. */
export const invoiceQuery = (id: string) =>
  queryOptions({ queryKey: invoiceKey(id), queryFn: () => apiRead(invoiceSchema, `/invoices/${encodeURIComponent(id)}`) });
