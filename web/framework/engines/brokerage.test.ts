// @vitest-environment node
import { brokerageEngine as b } from "@/framework/engines";

describe("brokerageEngine", () => {
  it.each([
    ["lease: rent + 3 % of the deposit", "rent", { rent: 10_000_000n, deposit: 100_000_000n }, 2500, 13_000_000n, 3_250_000n, 6_500_000n],
    ["sale at the default rate", "sale", { value: 1_000_000_000n }, 50, 1_000_000_000n, 5_000_000n, 10_000_000n],
    ["service deal ignores rent and deposit", "service", { value: 2_000_000n, rent: 9n, deposit: 9n }, 100, 2_000_000n, 20_000n, 40_000n],
    ["1 rial at 5000 bp rounds the half up", "sale", { value: 1n }, 5000, 1n, 1n, 2n],
    ["3 rials at 5000 bp", "sale", { value: 3n }, 5000, 3n, 2n, 4n],
    ["rate bounds 0 and 10000", "sale", { value: 7n }, 10000, 7n, 7n, 14n],
  ])("dealCommission: %s", (_, kind, amounts, rate, base, each, total) => {
    expect(b.dealCommission(kind, amounts, { seller: rate, buyer: rate })).toEqual({ base, seller: each, buyer: each, total });
  });

  it("takes the sides' rates separately, 0 allowed", () => {
    expect(b.dealCommission("sale", { value: 1000n }, { seller: 0, buyer: 100 })).toEqual({
      base: 1000n,
      seller: 0n,
      buyer: 10n,
      total: 10n,
    });
  });

  it.each([
    ["a base of 0 before any rate is tested", "sale", {}, 10001, "مبلغ معامله لازم است"],
    ["a negative rent equivalent", "rent", { rent: -5n }, 50, "مبلغ معامله لازم است"],
    ["seller rate 10001", "sale", { value: 100n }, 10001, "نرخ نامعتبر است"],
    ["seller rate -1", "sale", { value: 100n }, -1, "نرخ نامعتبر است"],
    ["fractional rate", "sale", { value: 100n }, 12.5, "نرخ نامعتبر است"],
  ])("dealCommission refuses %s", (_, kind, amounts, rate, message) => {
    expect(() => b.dealCommission(kind, amounts, { seller: rate, buyer: 50 })).toThrow(message);
  });

  it("tests the buyer's rate too", () => {
    expect(() => b.dealCommission("sale", { value: 100n }, { seller: 50, buyer: 10001 })).toThrow("نرخ نامعتبر است");
  });

  it("rentEquivalent takes another deposit rate and agentShare uses the rate rule", () => {
    expect(b.rentEquivalent(100n, 1000n, 1000)).toBe(200n);
    expect(b.agentShare(3n, 5000)).toBe(2n);
    expect(() => b.agentShare(3n, 10001)).toThrow("نرخ نامعتبر است");
  });

  it.each([
    ["fixed fee is the minimum commission", 10_000_000n, { commissionBp: 1000, fixedFee: 2_000_000n, vatBp: 1000 }, { fee: 2_000_000n, vat: 200_000n, net: 7_800_000n }],
    ["rate above the fixed fee", 10_000_000n, { commissionBp: 3000, fixedFee: 2_000_000n, vatBp: 0 }, { fee: 3_000_000n, vat: 0n, net: 7_000_000n }],
    ["no fixed fee, everything to the owner at 0 %", 5n, { commissionBp: 0, vatBp: 1000 }, { fee: 0n, vat: 0n, net: 5n }],
  ])("consignmentSettle: %s", (_, sale, terms, result) => {
    expect(b.consignmentSettle(sale, terms)).toEqual(result);
  });

  it.each([
    [1_000_000n, { commissionBp: 0, fixedFee: 1_000_000n, vatBp: 1000 }, "حق‌العمل از مبلغ فروش بیشتر است"],
    [0n, { commissionBp: 100, vatBp: 0 }, "مبلغ فروش باید مثبت باشد"],
    [100n, { commissionBp: 10001, vatBp: 0 }, "نرخ نامعتبر است"],
    [100n, { commissionBp: 100, vatBp: -1 }, "نرخ نامعتبر است"],
  ])("consignmentSettle of %s refuses", (sale, terms, message) => {
    expect(() => b.consignmentSettle(sale, terms)).toThrow(message);
  });

  it("agencySplit truncates the commission", () => {
    expect(b.agencySplit(1_000_001n, 1500)).toEqual({ commission: 150_000n, agentShare: 850_001n });
    expect(b.agencySplit(9_999n, 1)).toEqual({ commission: 0n, agentShare: 9_999n });
  });

  it.each([
    [1000n, 15.5, "درصد کمیسیون نامعتبر است"],
    [1000n, 10001, "درصد کمیسیون نامعتبر است"],
    [1000n, -1, "درصد کمیسیون نامعتبر است"],
    [0n, 100, "مبلغ باید مثبت باشد"],
    [-1n, 15.5, "مبلغ باید مثبت باشد"],
  ])("agencySplit of %s at %s refuses", (amount, rate, message) => {
    expect(() => b.agencySplit(amount, rate)).toThrow(message);
  });

  it("agencyLines: the office collected the whole amount", () => {
    expect(b.agencyLines(1_000_000n, 1000, "office")).toEqual([
      { key: "receivables", party: "customer", debit: 1_000_000n },
      { key: "payables", party: "agent", credit: 900_000n },
      { key: "commission_income", party: null, credit: 100_000n },
    ]);
  });

  it("agencyLines: the agent collected it", () => {
    expect(b.agencyLines(1_000_000n, 1000, "agent")).toEqual([
      { key: "payables", party: "agent", debit: 100_000n },
      { key: "commission_income", party: null, credit: 100_000n },
    ]);
  });

  it("agencyLines drops lines of zero", () => {
    expect(b.agencyLines(1_000_000n, 0, "office")).toEqual([
      { key: "receivables", party: "customer", debit: 1_000_000n },
      { key: "payables", party: "agent", credit: 1_000_000n },
    ]);
    expect(b.agencyLines(1_000_000n, 0, "agent")).toEqual([]);
    expect(b.agencyLines(1_000_000n, 10000, "office").map((l) => l.key)).toEqual(["receivables", "commission_income"]);
  });

  it("vocabularies", () => {
    expect(b.DEAL_KINDS.map((k) => b.DEAL_LABEL[k])).toEqual(["خرید و فروش", "رهن و اجاره", "سایر معاملات"]);
    expect(b.DEFAULT_SIDE_BP).toEqual({ sale: 50, rent: 2500, service: 100 });
    expect(b.DEAL_STATUSES.map((s) => b.DEAL_STATUS_LABEL[s])).toEqual(["در حال مذاکره", "قرارداد شد", "فسخ/لغو"]);
    expect(b.CONSIGN_STATUSES.map((s) => b.CONSIGN_LABEL[s])).toEqual(["موجود (امانی)", "فروخته شد", "مرجوع به صاحب کالا"]);
  });
});
