import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { invoiceSchema } from "./schemas";

/** The keys of the documents: `all` reaches every document read one by one. */
export const invoiceKeys = {
  all: ["invoice"] as const,
  one: (id: string) => ["invoice", id] as const,
};

/** The query key of one document, shared with the lists, the print page and the view. */
export const invoiceKey = invoiceKeys.one;

/** One document, read through its schema: the editor, the view and the print page share it. */
export const invoiceQuery = (id: string) =>
  queryOptions({ queryKey: invoiceKeys.one(id), queryFn: () => apiRead(invoiceSchema, `/invoices/${encodeURIComponent(id)}`) });
