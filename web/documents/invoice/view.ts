import { serviceRialOrZero } from "@/framework/value";
import { docSide, type Invoice } from "@/shared/vocabulary";

/** Labels of the shipping states of an online order. */
export const FULFILLMENT_LABELS: Readonly<Record<string, string>> = Object.freeze({
  pending: "در انتظار بررسی",
  processing: "در حال آماده‌سازی",
  shipped: "ارسال‌شده",
  delivered: "تحویل‌شده",
  cancelled: "لغوشده",
});

/** Labels of the online sales channels; any other channel is shown as it is. */
export const CHANNEL_LABELS: Readonly<Record<string, string>> = Object.freeze({
  web: "سایت (API)",
  woocommerce: "ووکامرس",
  "universal-script": "سبد خرید سایت",
  opencart: "اپن‌کارت",
  prestashop: "پرستاشاپ",
  "custom-api": "سایت اختصاصی",
  digikala: "دیجی‌کالا",
  basalam: "باسلام",
  snappfood: "اسنپ‌فود",
});

export const CREDIT_METHOD_LABELS: Readonly<Record<string, string>> = Object.freeze({
  wallet: "کیف پول",
  gift: "کارت هدیه",
  points: "امتیاز باشگاه",
});

/** What is left to pay: total − paid, in whole rials. */
export function remainingOf(inv: Pick<Invoice, "total" | "paidAmount">): bigint {
  return serviceRialOrZero(inv.total) - serviceRialOrZero(inv.paidAmount);
}

export type HeaderAction =
  | "tax-send"
  | "tax-cancel"
  | "print"
  | "link"
  | "to-sale"
  | "to-purchase"
  | "sale-return"
  | "purchase-return"
  | "settle"
  | "void";

const TAX_RESENDABLE = new Set([null, "", "invalid", "rejected"]);

/** The header's actions for a registered document, in their order. */
export function headerActions(inv: Invoice, can: (permission: string) => boolean, hasTenant: boolean): HeaderAction[] {
  const final = inv.status === "final";
  const write = can(`${docSide(inv.type)}.invoice.create`);
  const out: HeaderAction[] = [];
  if (final && (inv.type === "sale" || inv.type === "sale-return") && can("tax.send") && TAX_RESENDABLE.has(inv.taxStatus ?? null)) {
    out.push("tax-send");
  }
  if (final && inv.type === "sale" && inv.taxStatus === "accepted" && can("tax.send")) out.push("tax-cancel");
  out.push("print");
  if (inv.publicToken && hasTenant) out.push("link");
  if (final && write) {
    if (inv.type === "quote" || inv.type === "sales-order") out.push("to-sale");
    if (inv.type === "purchase-order") out.push("to-purchase");
    if (inv.type === "sale") out.push("sale-return");
    if (inv.type === "purchase") out.push("purchase-return");
    if ((inv.type === "sale" || inv.type === "purchase") && remainingOf(inv) > 0n) out.push("settle");
  }
  if (final && can("sales.void")) out.push("void");
  return out;
}
