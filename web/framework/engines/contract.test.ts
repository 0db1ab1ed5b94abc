// @vitest-environment node
import { contractEngine as c } from "@/framework/engines";

const rates = { vatBp: 1000, retentionBp: 500, insuranceBp: 500, taxBp: 300, advanceRecoveryBp: 2000 };

describe("contractEngine", () => {
  it.each([
    [[{ qty: "2.5", unitPrice: 1001n }], 2503n],
    [[{ qty: "-2.5", unitPrice: 1001n }], -2503n],
    [[{ qty: "-0.5", unitPrice: 1000n }], -500n],
    [[{ qty: "1.23456", unitPrice: 1000n }], 1234n],
    [[{ qty: 3, unitPrice: 7n }, { qty: ".5", unitPrice: 3n }], 23n],
    [[{ qty: "0.0004", unitPrice: 1_000_000n }], 0n],
    [[], 0n],
  ])("boqValue %#", (lines, value) => {
    expect(c.boqValue(lines)).toBe(value);
  });

  it.each(["", "-", "abc", "1,5"])("boqValue refuses the quantity %j", (qty) => {
    expect(() => c.boqValue([{ qty, unitPrice: 1n }])).toThrow("مقدار نامعتبر: " + qty);
  });

  it("statementAmounts caps the advance recovery at what remains", () => {
    expect(
      c.statementAmounts(rates, {
        cumulative: 1_000_000_000n,
        previous: 600_000_000n,
        advanceRemaining: 50_000_000n,
      }),
    ).toEqual({
      gross: 400_000_000n,
      vat: 40_000_000n,
      retention: 20_000_000n,
      insurance: 20_000_000n,
      tax: 12_000_000n,
      advanceRecovery: 50_000_000n,
      other: 0n,
      deductions: 102_000_000n,
      payable: 338_000_000n,
    });
  });

  it("statementAmounts recovers nothing when the advance remaining is negative, and adds other deductions", () => {
    const s = c.statementAmounts(rates, { cumulative: 1000n, previous: 0n, other: 7n, advanceRemaining: -5n });
    expect(s.advanceRecovery).toBe(0n);
    expect(s.deductions).toBe(50n + 50n + 30n + 7n);
    expect(s.payable).toBe(1000n + 100n - 137n);
  });

  it.each([
    ["no work beyond the previous", { cumulative: 5n, previous: 5n, advanceRemaining: 0n }, rates, "کارکرد تجمعی باید از صورت‌وضعیت قبلی بیشتر باشد"],
    ["negative other deductions", { cumulative: 5n, previous: 0n, other: -1n, advanceRemaining: 0n }, rates, "کسورات منفی مجاز نیست"],
    ["deductions above the statement", { cumulative: 100n, previous: 0n, other: 200n, advanceRemaining: 0n }, rates, "جمع کسورات از مبلغ صورت‌وضعیت بیشتر است"],
    ["a rate above 10000", { cumulative: 100n, previous: 0n, advanceRemaining: 0n }, { ...rates, taxBp: 10001 }, "نرخ نامعتبر است"],
  ])("statementAmounts refuses %s", (_, statement, r, message) => {
    expect(() => c.statementAmounts(r, statement)).toThrow(message);
  });

  it.each([
    [1n, 3n, 33.3],
    [2n, 3n, 66.6],
    [5n, 5n, 100],
    [5n, 0n, 0],
    [5n, -1n, 0],
  ])("progress of %s over %s is %s", (done, total, p) => {
    expect(c.progress(done, total)).toBe(p);
  });

  it.each([
    [1_250_000n, 1_000_000n, undefined, false],
    [1_250_001n, 1_000_000n, undefined, true],
    [5n, 0n, undefined, false],
    [1_000_001n, 1_000_000n, 0, true],
  ])("overCeiling of %s against %s", (amount, ceiling, rate, over) => {
    expect(c.overCeiling(amount, ceiling, rate)).toBe(over);
  });

  it("pct applies the rate rule and its bounds", () => {
    expect(c.pct(1n, 5000)).toBe(1n);
    expect(c.pct(-1n, 5000)).toBe(0n);
    expect(() => c.pct(1n, -1)).toThrow("نرخ نامعتبر است");
  });

  it("vocabularies", () => {
    expect(c.MAX_OVERRUN_BP).toBe(2500);
    expect(c.STATEMENT_STATUSES.map((s) => c.STATEMENT_LABEL[s])).toEqual(["پیش‌نویس", "تأییدشده", "باطل"]);
    expect(c.CONTRACT_STATUSES.map((s) => c.CONTRACT_LABEL[s])).toEqual(["در حال اجرا", "تحویل موقت", "تحویل قطعی و تسویه"]);
  });
});
