import { todayIso } from "@/frame/ui";
import type { Person } from "@/shared/lookups";

/** The answer of POST /ai/read-invoice. */
export interface InvoiceReading {
  supplier: Person | null;
  supplierName: string;
  invoiceNumber: string;
  lines: { description: string; item: { id: string; name: string; score: number } | null; qty: number; unitPrice: number; total: number }[];
  totalsMatch: boolean;
}

export const rial = (n: number) => BigInt(Math.round(n));

/** The purchase draft made from a reading. */
export function draftFromReading(r: InvoiceReading) {
  const notes = [
    r.supplierName && !r.supplier ? `فروشنده: ${r.supplierName}` : "",
    r.invoiceNumber ? `شماره فاکتور فروشنده: ${r.invoiceNumber}` : "",
    "ساخته‌شده از عکس فاکتور",
  ].filter((s) => s !== "");
  return {
    type: "purchase",
    date: todayIso(),
    personId: r.supplier?.id ?? null,
    notes: notes.join("، "),
    lines: r.lines.map((l) => ({
      itemId: l.item?.id ?? null,
      ...(l.item ? {} : { description: l.description }),
      qty: String(l.qty),
      unitPrice: rial(l.unitPrice).toString(),
    })),
  };
}
