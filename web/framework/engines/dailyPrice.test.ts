// @vitest-environment node
import { dailyPriceEngine as d } from "@/framework/engines";

describe("dailyPriceEngine", () => {
  it("quote: tax falls on wage and profit only", () => {
    expect(d.quote("10", 50_000_000n, { wageBp: 700, profitBp: 700 }, 1000)).toEqual({
      qty: "10",
      rate: 50_000_000n,
      base: 500_000_000n,
      wage: 35_000_000n,
      profit: 37_450_000n,
      vat: 7_245_000n,
      total: 579_695_000n,
    });
  });

  it.each([
    ["a wage per unit replaces the wage rate", "1.5", 1001n, { wagePerUnit: 10n, wageBp: 5000 }, 0, { base: 1502n, wage: 15n }],
    ["a wage per unit of 0 falls back to the rate", "2", 100n, { wagePerUnit: 0n, wageBp: 5000 }, 0, { base: 200n, wage: 100n }],
    ["no wage, profit or tax", "1", 7n, {}, 0, { base: 7n, wage: 0n, profit: 0n, vat: 0n, total: 7n }],
    ["half a rial rounds up", "0.5", 3n, {}, 0, { base: 2n }],
    ["digits after the third are dropped", "1.0009", 1000n, {}, 0, { base: 1000n }],
    ["rates up to 1000 %", "1", 100n, { profitBp: 100000 }, 0, { profit: 1000n, total: 1100n }],
  ])("quote: %s", (_, qty, rate, options, vat, expected) => {
    expect(d.quote(qty, rate, options, vat)).toMatchObject(expected);
  });

  it.each([
    ["Persian digits", "۱۰", 1n, {}, 0, "مقدار نامعتبر: ۱۰"],
    ["a negative quantity", "-1", 1n, {}, 0, "مقدار نامعتبر: -1"],
    ["an empty quantity", "", 1n, {}, 0, "مقدار نامعتبر: "],
    ["a quantity of 0", "0", 1n, {}, 0, "مقدار باید مثبت باشد"],
    ["a quantity below a thousandth", "0.0004", 1n, {}, 0, "مقدار باید مثبت باشد"],
    ["a rate of 0", "1", 0n, {}, 0, "نرخ روز ثبت نشده است"],
    ["a profit rate of 100001", "1", 1n, { profitBp: 100001 }, 0, "نرخ نامعتبر است"],
    ["a wage rate of -1", "1", 1n, { wageBp: -1 }, 0, "نرخ نامعتبر است"],
    ["a tax rate of 100001", "1", 1n, {}, 100001, "نرخ نامعتبر است"],
  ])("quote refuses %s", (_, qty, rate, options, vat, message) => {
    expect(() => d.quote(qty, rate, options, vat)).toThrow(message);
  });

  it("buyBack takes the deduction off", () => {
    expect(d.buyBack("2", 1000n, 250)).toEqual({ base: 2000n, deduction: 50n, total: 1950n });
    expect(d.buyBack("2", 1000n)).toEqual({ base: 2000n, deduction: 0n, total: 2000n });
  });

  it.each([
    ["0", 1n, "مقدار باید مثبت باشد"],
    ["1", 0n, "نرخ خرید ثبت نشده است"],
    ["x", 1n, "مقدار نامعتبر: x"],
  ])("buyBack of %j at %s refuses", (qty, rate, message) => {
    expect(() => d.buyBack(qty, rate)).toThrow(message);
  });

  it.each([
    ["10", 900, "12"],
    ["1", 740, "0.986"],
    ["1", 750, "1"],
    ["2.5", 1000, "3.333"],
    ["0", 750, "0"],
  ])("toKarat750 of %s at %s is %s", (qty, fineness, out) => {
    expect(d.toKarat750(qty, fineness)).toBe(out);
  });

  it.each([1001, 0, -1, 740.5])("toKarat750 refuses fineness %s", (fineness) => {
    expect(() => d.toKarat750("1", fineness)).toThrow("عیار نامعتبر است");
  });

  it("revalue", () => {
    expect(d.revalue("1.5", 1001n, 1000n)).toEqual({ market: 1502n, diff: 502n });
    expect(d.revalue("1", 900n, 1000n)).toEqual({ market: 900n, diff: -100n });
  });

  it.each([
    [100n, 105n, 5],
    [3n, 4n, 33.3],
    [3n, 2n, -33.3],
    [0n, 5n, null],
    [-1n, 5n, null],
    [null, 5n, null],
    [undefined, 5n, null],
  ])("changePct from %s to %s", (prev, next, pct) => {
    expect(d.changePct(prev, next)).toBe(pct);
  });

  it.each([
    [0, 60, 60 * 60_000, false],
    [0, 60, 60 * 60_000 + 1, true],
    [0, 0, 1, true],
  ])("isStale set at %s, max %s minutes, now %s", (set, max, now, stale) => {
    expect(d.isStale(set, max, now)).toBe(stale);
  });
});
