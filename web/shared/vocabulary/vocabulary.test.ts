import { describe, expect, it } from "vitest";
import {
  INVOICE_STATUS,
  INVOICE_TYPE_LABELS,
  isSalesSide,
  docSide,
  writePermission,
  PAYMENT_METHOD_LABELS,
  publicInvoiceUrl,
  TAX_STATUS,
  type InvoiceType,
} from "./index";

describe("document vocabulary", () => {
  it.each<[InvoiceType, string, boolean]>([
    ["sale", "فاکتور فروش", true],
    ["sale-return", "برگشت از فروش", true],
    ["quote", "پیش‌فاکتور", true],
    ["sales-order", "سفارش فروش", true],
    ["purchase", "فاکتور خرید", false],
    ["purchase-return", "برگشت از خرید", false],
    ["purchase-order", "سفارش خرید", false],
  ])("%s is labelled %s, sales side %s", (type, label, sales) => {
    expect(INVOICE_TYPE_LABELS[type]).toBe(label);
    expect(isSalesSide(type)).toBe(sales);
  });

  it("holds the statuses, tax states and payment methods with their tones", () => {
    expect(INVOICE_STATUS).toEqual({
      draft: { label: "پیش‌نویس", tone: "neutral" },
      final: { label: "ثبت‌شده", tone: "green" },
      void: { label: "باطل", tone: "red" },
      converted: { label: "تبدیل‌شده", tone: "blue" },
    });
    expect(TAX_STATUS).toEqual({
      queued: { label: "مودیان: در صف", tone: "amber" },
      sent: { label: "مودیان: ارسال‌شده", tone: "blue" },
      accepted: { label: "مودیان: پذیرفته", tone: "green" },
      rejected: { label: "مودیان: رد شده", tone: "red" },
      invalid: { label: "مودیان: نامعتبر", tone: "red" },
      cancelled: { label: "مودیان: ابطال شده", tone: "neutral" },
    });
    expect(PAYMENT_METHOD_LABELS).toEqual({
      cash: "نقد",
      pos: "کارت‌خوان",
      card: "کارت به کارت",
      transfer: "حواله بانکی",
      cheque: "چک",
      endorse: "خرج چک",
    });
  });

  it("has no label or tone for an unknown status", () => {
    const unknown = "archived" as keyof typeof INVOICE_STATUS;
    expect(INVOICE_STATUS[unknown]?.label).toBeUndefined();
    expect(TAX_STATUS["pending" as keyof typeof TAX_STATUS]?.tone).toBeUndefined();
  });

  it.each([
    ["t-1", "abc123"],
    ["t-1", "a+b/c="],
    ["t&x=1", "k#frag"],
    ["t 1", "a b&k=evil"],
    ["t=1", "==%41"],
  ])("builds the public link of %j, %j on the page's origin so that it reads back unchanged", (tenantId, token) => {
    const url = new URL(publicInvoiceUrl(tenantId, token)!);
    expect(url.origin + url.pathname).toBe(`${window.location.origin}/i`);
    expect(url.hash).toBe("");
    expect([...url.searchParams]).toEqual([
      ["t", tenantId],
      ["k", token],
    ]);
  });

  it("leaves a plain link as it was", () => {
    expect(publicInvoiceUrl("t-1", "abc123")).toBe(`${window.location.origin}/i?t=t-1&k=abc123`);
  });
});

describe("document side", () => {
  it.each<[InvoiceType, "sales" | "purchase"]>([
    ["sale", "sales"],
    ["quote", "sales"],
    ["sale-return", "sales"],
    ["purchase", "purchase"],
    ["purchase-order", "purchase"],
    ["purchase-return", "purchase"],
  ])("%s is on the %s side", (type, side) => {
    expect(docSide(type)).toBe(side);
    expect(writePermission(type)).toBe(`${side}.invoice.create`);
  });
});
