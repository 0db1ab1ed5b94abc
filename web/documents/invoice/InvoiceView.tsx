"use client";

import type { Invoice } from "@/documents/vocabulary";

export function InvoiceView({ invoice }: { invoice: Invoice }) {
  return <div>{invoice.number}</div>;
}
