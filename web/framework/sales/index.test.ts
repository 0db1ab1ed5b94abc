// @vitest-environment node
import { describe, expect, it } from "vitest";
import { computeTotals, fxToRial, qtyTimesFactor, TradeError, type DocumentLineInput } from "./index";

const line = (over: Partial<DocumentLineInput> = {}): DocumentLineInput => ({
  qty: 1000n,
  unitPrice: 100n,
  taxBp: 0,
  ...over,
});

function tradeError(fn: () => unknown): TradeError {
  try {
    fn();
  } catch (e) {
    expect(e).toBeInstanceOf(TradeError);
    return e as TradeError;
  }
  throw new Error("no error thrown");
}

describe("computeTotals", () => {
  it("computes gross half-up, line and invoice discounts, per-line tax and rounding", () => {
    const t = computeTotals({
      lines: [
        line({ qty: 1500n, unitPrice: 10001n, taxBp: 1000 }), // gross 15002
        line({ qty: 2000n, unitPrice: 50000n, discountBp: 1000, taxBp: 1000 }), // gross 100000, −10000
      ],
      discount: 5002n,
      roundStep: 1000n,
    });
    // after: 15002 and 90000 → shares of 5002: 15002·5002/105002 = 714.6… and 4287.3…
    expect(t.lines.map((l) => [l.gross, l.lineDiscount, l.invoiceDiscount, l.net, l.tax, l.total])).toEqual([
      [15002n, 0n, 715n, 14287n, 1429n, 15716n],
      [100000n, 10000n, 4287n, 85713n, 8571n, 94284n],
    ]);
    expect(t).toMatchObject({
      subtotal: 115002n,
      lineDiscount: 10000n,
      discount: 5002n,
      taxTotal: 10000n,
      total: 110000n,
      rounding: 0n,
    });
  });

  it.each<[string, Partial<DocumentLineInput>, bigint]>([
    ["an amount wins over a rate", { unitPrice: 10000n, discount: 1000n, discountBp: 500 }, 1000n],
    ["an amount of 0 still wins", { unitPrice: 10000n, discount: 0n, discountBp: 500 }, 0n],
    ["a rate applies without an amount", { unitPrice: 10000n, discountBp: 500 }, 500n],
    ["a null amount counts as absent", { unitPrice: 10000n, discount: null, discountBp: 500 }, 500n],
    ["a discount equal to gross", { unitPrice: 10000n, discount: 10000n }, 10000n],
  ])("line discount: %s", (_, over, expected) => {
    const t = computeTotals({ lines: [line(over)] });
    expect(t.lines[0].lineDiscount).toBe(expected);
    expect(t.lines[0].net).toBe(10000n - expected);
  });

  it.each<[string, bigint[], bigint, bigint[]]>([
    ["proportional", [100n, 200n], 100n, [33n, 67n]],
    ["equal lines, leftover to the earlier", [100n, 100n, 100n], 100n, [34n, 33n, 33n]],
    ["all of it", [100n, 200n], 300n, [100n, 200n]],
    ["none", [100n, 200n], 0n, [0n, 0n]],
  ])("invoice discount spread: %s", (_, prices, discount, shares) => {
    const t = computeTotals({ lines: prices.map((unitPrice) => line({ unitPrice })), discount });
    expect(t.lines.map((l) => l.invoiceDiscount)).toEqual(shares);
    expect(t.lines.reduce((s, l) => s + l.net, 0n)).toBe(prices.reduce((s, p) => s + p, 0n) - discount);
  });

  it("spreads over fully discounted lines without giving them a share", () => {
    const t = computeTotals({ lines: [line({ discount: 100n }), line({ unitPrice: 300n })], discount: 300n });
    expect(t.lines.map((l) => l.net)).toEqual([0n, 0n]);
    expect(t.total).toBe(0n);
  });

  it.each<[bigint | undefined, bigint, bigint]>([
    [1000n, 123000n, 456n],
    [1n, 123456n, 0n],
    [undefined, 123456n, 0n],
    [0n, 123456n, 0n],
  ])("roundStep %s", (roundStep, total, rounding) => {
    const t = computeTotals({ lines: [line({ unitPrice: 123456n })], roundStep });
    expect([t.total, t.rounding]).toEqual([total, rounding]);
    expect(t.lines[0].total).toBe(t.total + t.rounding);
  });

  it.each<[string, () => unknown, string, string]>([
    ["zero quantity on line 2", () => computeTotals({ lines: [line(), line({ qty: 0n })] }), "BAD_QTY", "ردیف 2: مقدار باید مثبت باشد"],
    ["negative quantity", () => computeTotals({ lines: [line({ qty: -1n })] }), "BAD_QTY", "ردیف 1: مقدار باید مثبت باشد"],
    ["negative price", () => computeTotals({ lines: [line(), line(), line({ unitPrice: -1n })] }), "BAD_PRICE", "ردیف 3: قیمت منفی است"],
    ["discount one rial above gross", () => computeTotals({ lines: [line(), line({ discount: 101n })] }), "BAD_DISCOUNT", "ردیف 2: تخفیف نامعتبر است"],
    ["negative line discount", () => computeTotals({ lines: [line({ discount: -1n })] }), "BAD_DISCOUNT", "ردیف 1: تخفیف نامعتبر است"],
    ["rate above 100 %", () => computeTotals({ lines: [line({ unitPrice: 10000n, discountBp: 10001 })] }), "BAD_DISCOUNT", "ردیف 1: تخفیف نامعتبر است"],
    [
      "first line's discount before second line's quantity",
      () => computeTotals({ lines: [line({ discount: 101n }), line({ qty: 0n })] }),
      "BAD_DISCOUNT",
      "ردیف 1: تخفیف نامعتبر است",
    ],
    ["invoice discount one rial too many", () => computeTotals({ lines: [line({ discount: 50n }), line()], discount: 151n }), "BAD_DISCOUNT", "تخفیف فاکتور نامعتبر است"],
    ["negative invoice discount", () => computeTotals({ lines: [line()], discount: -1n }), "BAD_DISCOUNT", "تخفیف فاکتور نامعتبر است"],
  ])("refuses %s", (_, fn, code, message) => {
    const e = tradeError(fn);
    expect([e.name, e.code, e.message]).toEqual(["TradeError", code, message]);
  });

  it("accepts an empty document", () => {
    expect(computeTotals({ lines: [] })).toMatchObject({ subtotal: 0n, total: 0n, rounding: 0n });
  });
});

describe("unit and currency conversions", () => {
  it.each<[bigint, bigint, bigint]>([
    [2500n, 12000000n, 30000n],
    [1n, 500000n, 1n],
    [1n, 500n, 0n],
  ])("qtyTimesFactor(%s, %s) = %s", (qty, factor, out) => {
    expect(qtyTimesFactor(qty, factor)).toBe(out);
  });

  it.each<[bigint, bigint, bigint]>([
    [1234n, 500000n, 6170000n],
    [-1n, 50n, -1n],
    [1n, 49n, 0n],
    [1n, 50n, 1n],
    [-1n, 49n, 0n],
  ])("fxToRial(%s, %s) = %s", (amount, rate, out) => {
    expect(fxToRial(amount, rate)).toBe(out);
  });
});
