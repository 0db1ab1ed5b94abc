/** The rows of a receipt and their geometry. */

import { formatJalali, formatMoney, toPersianDecimal, toPersianDigits } from "@/framework/value";
import { INVOICE_TYPE_LABELS, type Invoice } from "@/shared/vocabulary";
import type { PaperWidth } from "@/devices-pos/platform";

export interface ReceiptBusiness {
  name: string;
  phone?: string;
  footer?: string;
}

export interface ReceiptRow {
  text: string;
  /** A second text drawn at the left edge (amounts). */
  right?: string;
  /** Nominal font size in pixels at 80 mm. */
  size: number;
  bold: boolean;
  /** Absent: right-aligned. */
  align?: "center";
}

/** The invoice members a receipt reads. */
export type ReceiptInvoice = Pick<
  Invoice,
  "type" | "number" | "person" | "lineDiscount" | "discount" | "taxTotal" | "total" | "paidAmount"
> & { lines: Pick<Invoice["lines"][number], "description" | "qty" | "unitPrice" | "lineTotal">[] };

export const SEPARATOR = "—";
export const SEPARATOR_HEIGHT = 16;
export const THANKS = "از خرید شما سپاسگزاریم";

export function paperScale(paper: PaperWidth): number {
  return paper === "58" ? 0.72 : 1;
}

/** Nearest whole number, halves up. */
function roundHalfUp(x: number): number {
  return Math.floor(x + 0.5);
}

export function fontPx(size: number, scale: number): number {
  return roundHalfUp(size * scale);
}

export function rowHeight(row: ReceiptRow, scale: number): number {
  return row.text === SEPARATOR ? SEPARATOR_HEIGHT : roundHalfUp(row.size * scale * 1.5);
}

/** Reads a wire amount; anything but whole-number decimal text fails the receipt. */
export function readAmount(value: unknown): bigint {
  if (typeof value !== "string" || !/^-?\d+$/.test(value)) {
    throw new RangeError("مبلغ نامعتبر: " + String(value));
  }
  return BigInt(value);
}

const money = (value: string): string => formatMoney(readAmount(value));

/**
 * The quantity without trailing zeros (2.000 → 2, 1.500 → 1.5), Persian digits,
 * "." kept. The decimal text is trimmed as text: through a floating-point
 * number a long quantity would lose digits and a small one take an exponent.
 * A text that is no decimal number is shown as it came.
 */
function quantityText(qty: string): string {
  const parts = /^(-?)(\d*)(?:\.(\d*))?$/.exec(qty.trim());
  if (!parts || (parts[2] === "" && !parts[3])) return toPersianDigits(qty);
  const whole = parts[2].replace(/^0+(?=\d)/, "") || "0";
  const fraction = (parts[3] ?? "").replace(/0+$/, "");
  const sign = parts[1] && (whole !== "0" || fraction !== "") ? "-" : "";
  return toPersianDecimal(sign + whole + (fraction ? "." + fraction : ""));
}

/** The receipt's rows in order; `printedAt` is the moment of printing. */
export function receiptRows(invoice: ReceiptInvoice, business: ReceiptBusiness, printedAt: Date): ReceiptRow[] {
  // Every amount is read before anything is drawn or sent.
  const discount = readAmount(invoice.lineDiscount) + readAmount(invoice.discount);
  const tax = readAmount(invoice.taxTotal);
  const rows: ReceiptRow[] = [{ text: business.name, size: 30, bold: true, align: "center" }];
  if (business.phone) rows.push({ text: toPersianDigits(business.phone), size: 22, bold: false, align: "center" });
  rows.push({
    text: `${INVOICE_TYPE_LABELS[invoice.type]} ${toPersianDigits(invoice.number)}`,
    right: formatJalali(printedAt, "yyyy/MM/dd HH:mm"),
    size: 22,
    bold: false,
  });
  if (invoice.person) rows.push({ text: "مشتری: " + invoice.person.displayName, size: 22, bold: false });
  rows.push({ text: SEPARATOR, size: 10, bold: false });
  for (const line of invoice.lines) {
    rows.push({ text: line.description, size: 24, bold: true });
    rows.push({
      text: `${quantityText(line.qty)} × ${money(line.unitPrice)}`,
      right: money(line.lineTotal),
      size: 22,
      bold: false,
    });
  }
  rows.push({ text: SEPARATOR, size: 10, bold: false });
  if (discount !== 0n) rows.push({ text: "تخفیف", right: formatMoney(discount), size: 22, bold: false });
  if (tax !== 0n) rows.push({ text: "مالیات", right: formatMoney(tax), size: 22, bold: false });
  rows.push({ text: "جمع کل", right: money(invoice.total), size: 32, bold: true });
  rows.push({ text: "پرداختی", right: money(invoice.paidAmount), size: 22, bold: false });
  rows.push({ text: business.footer || THANKS, size: 22, bold: false, align: "center" });
  return rows;
}

/** Canvas height: 20 dots of margin plus the rows. */
export function receiptHeight(rows: readonly ReceiptRow[], scale: number): number {
  return rows.reduce((h, row) => h + rowHeight(row, scale), 20);
}
