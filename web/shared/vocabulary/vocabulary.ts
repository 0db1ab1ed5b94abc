/**
 * Words shared by every page that deals with sales and purchase documents or
 * with money received and paid: document types, statuses, e-invoicing states,
 * payment methods, and the public link of an invoice.
 */

import { publicUrl } from "@/frame/platform";

/** Tones of the UI kit's badge. */
export type BadgeTone = "neutral" | "green" | "amber" | "red" | "blue";

export type InvoiceType =
  | "sale"
  | "sale-return"
  | "purchase"
  | "purchase-return"
  | "quote"
  | "sales-order"
  | "purchase-order";

export type InvoiceStatus = "draft" | "final" | "void" | "converted";

export type TaxStatus = "queued" | "sent" | "accepted" | "rejected" | "invalid" | "cancelled";

/** Methods of a payment line; "endorse" appears only in records the service reports. */
export type PaymentMethod = "cash" | "pos" | "card" | "transfer" | "cheque" | "endorse";

export interface StatusLabel {
  label: string;
  tone: BadgeTone;
}

export const INVOICE_TYPE_LABELS: Readonly<Record<InvoiceType, string>> = Object.freeze({
  sale: "فاکتور فروش",
  "sale-return": "برگشت از فروش",
  purchase: "فاکتور خرید",
  "purchase-return": "برگشت از خرید",
  quote: "پیش‌فاکتور",
  "sales-order": "سفارش فروش",
  "purchase-order": "سفارش خرید",
});

export const INVOICE_STATUS: Readonly<Record<InvoiceStatus, StatusLabel>> = Object.freeze({
  draft: { label: "پیش‌نویس", tone: "neutral" },
  final: { label: "ثبت‌شده", tone: "green" },
  void: { label: "باطل", tone: "red" },
  converted: { label: "تبدیل‌شده", tone: "blue" },
});

export const TAX_STATUS: Readonly<Record<TaxStatus, StatusLabel>> = Object.freeze({
  queued: { label: "مودیان: در صف", tone: "amber" },
  sent: { label: "مودیان: ارسال‌شده", tone: "blue" },
  accepted: { label: "مودیان: پذیرفته", tone: "green" },
  rejected: { label: "مودیان: رد شده", tone: "red" },
  invalid: { label: "مودیان: نامعتبر", tone: "red" },
  cancelled: { label: "مودیان: ابطال شده", tone: "neutral" },
});

export const PAYMENT_METHOD_LABELS: Readonly<Record<PaymentMethod, string>> = Object.freeze({
  cash: "نقد",
  pos: "کارت‌خوان",
  card: "کارت به کارت",
  transfer: "حواله بانکی",
  cheque: "چک",
  endorse: "خرج چک",
});

const SALES_SIDE: ReadonlySet<string> = new Set(["sale", "sale-return", "quote", "sales-order"]);

/** True for the sales-side document types, false for the purchase side. */
export function isSalesSide(type: InvoiceType): boolean {
  return SALES_SIDE.has(type);
}

/**
 * The public link of a registered document: the public address, then
 * "/i?t={tenantId}&k={token}", each value escaped so that the page reads back
 * exactly what was given ("+", "&", "#", "=" or a space in a token would
 * otherwise change or cut it); null where there is no public address to give.
 */
export function publicInvoiceUrl(tenantId: string, publicToken: string): string | null {
  return publicUrl("i", { t: tenantId, k: publicToken });
}

/** The side a document type belongs to for lists and permissions: the types beginning with "purchase" are "purchase". */
export type DocSide = "sales" | "purchase";

export function docSide(type: InvoiceType | string): DocSide {
  return type.startsWith("purchase") ? "purchase" : "sales";
}

/** The permission that lets a user write documents of this type. */
export function writePermission(type: InvoiceType | string): string {
  return `${docSide(type)}.invoice.create`;
}
