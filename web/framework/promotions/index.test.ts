// @vitest-environment node
import { describe, expect, it } from "vitest";
import { computeTotals } from "@/framework/sales";
import { promotion } from "@/test/fixtures/promotions";
import {
  clockIn,
  evaluatePromotions,
  promotionApplies,
  promotionFault,
  type CartLine,
  type Promotion,
  type PromotionClock,
} from "./index";

const clock: PromotionClock = { date: "2024-03-20", weekday: 3, minute: 600 };

let seq = 0;
const promo = (over: Partial<Promotion> = {}): Promotion => promotion({ id: `p${++seq}`, ...over });

const cart = (over: Partial<CartLine> = {}): CartLine => ({
  itemId: "i1",
  categoryId: null,
  qty: 1000n,
  unitPrice: 100n,
  manual: false,
  ...over,
});

const discounts = (r: ReturnType<typeof evaluatePromotions>) => r.lines.map((l) => l.discount);
const claimedBy = (r: ReturnType<typeof evaluatePromotions>) => r.lines.map((l) => l.promotionId);

describe("clockIn", () => {
  it.each<[string, string, PromotionClock]>([
    ["2024-03-19T22:00:00Z", "Asia/Tehran", { date: "2024-03-20", weekday: 3, minute: 90 }],
    ["2024-03-19T22:00:00Z", "UTC", { date: "2024-03-19", weekday: 2, minute: 1320 }],
    ["2024-03-19T20:30:00Z", "Asia/Tehran", { date: "2024-03-20", weekday: 3, minute: 0 }],
    ["2024-03-16T20:29:00Z", "Asia/Tehran", { date: "2024-03-16", weekday: 6, minute: 1439 }],
  ])("%s in %s", (at, tz, out) => {
    expect(clockIn(new Date(at), tz)).toEqual(out);
  });
});

describe("promotionApplies", () => {
  it.each<[string, Partial<Promotion>, Partial<PromotionClock>, boolean]>([
    ["wrapping window at 22:30", { fromMinute: 1320, toMinute: 120 }, { minute: 1350 }, true],
    ["wrapping window at 01:00", { fromMinute: 1320, toMinute: 120 }, { minute: 60 }, true],
    ["wrapping window at 10:00", { fromMinute: 1320, toMinute: 120 }, { minute: 600 }, false],
    ["wrapping window at its end", { fromMinute: 1320, toMinute: 120 }, { minute: 120 }, false],
    ["equal ends", { fromMinute: 600, toMinute: 600 }, { minute: 100 }, true],
    ["only a start", { fromMinute: 600 }, { minute: 100 }, true],
    ["plain window, start included", { fromMinute: 600, toMinute: 720 }, { minute: 600 }, true],
    ["plain window, end excluded", { fromMinute: 600, toMinute: 720 }, { minute: 720 }, false],
    ["ends today", { endsOn: "2024-03-20" }, { minute: 1439 }, true],
    ["ended yesterday", { endsOn: "2024-03-19" }, {}, false],
    ["starts today", { startsOn: "2024-03-20" }, { minute: 0 }, true],
    ["starts tomorrow", { startsOn: "2024-03-21" }, {}, false],
    ["weekday listed", { weekdays: [3, 4] }, {}, true],
    ["weekday not listed", { weekdays: [5] }, {}, false],
    ["inactive", { isActive: false }, {}, false],
  ])("%s", (_, over, at, applies) => {
    expect(promotionApplies(promo(over), { ...clock, ...at })).toBe(applies);
  });

  it("gives a members-only rule to members alone", () => {
    const p = promo({ membersOnly: true });
    expect(promotionApplies(p, clock)).toBe(false);
    expect(promotionApplies(p, clock, true)).toBe(true);
    expect(evaluatePromotions([cart()], [{ ...p, percentBp: 1000 }], clock).total).toBe(0n);
    expect(evaluatePromotions([cart()], [{ ...p, percentBp: 1000 }], clock, true).total).toBe(10n);
  });
});

describe("evaluatePromotions: line rules", () => {
  it("runs buy-N-get-M before a percent rule of equal priority; claimed lines are not discounted again", () => {
    const percent = promo({ id: "a", kind: "percent", priority: 5, percentBp: 1000, name: "ده درصد" });
    const bxgy = promo({ id: "z", kind: "bxgy", priority: 5, buyQty: 2, getQty: 1, name: "دو بخر یکی ببر" });
    const r = evaluatePromotions(
      [cart({ qty: 3000n }), cart({ itemId: "i2", qty: 1500n, unitPrice: 1000n })],
      [percent, bxgy],
      clock,
    );
    expect(r.lines).toEqual([
      { discount: 100n, promotionId: "z", label: "دو بخر یکی ببر" },
      { discount: 150n, promotionId: "a", label: "ده درصد" },
    ]);
    expect(r.total).toBe(250n);
  });

  it("orders by priority, then kind, then id", () => {
    const r1 = evaluatePromotions([cart()], [promo({ id: "b", percentBp: 500 }), promo({ id: "a", percentBp: 100 })], clock);
    expect(claimedBy(r1)).toEqual(["a"]);
    const r2 = evaluatePromotions(
      [cart()],
      [promo({ id: "a", percentBp: 100 }), promo({ id: "b", percentBp: 500, priority: 1 })],
      clock,
    );
    expect(claimedBy(r2)).toEqual(["b"]);
    const r3 = evaluatePromotions(
      [cart()],
      [promo({ id: "a", kind: "amount", amount: 5n }), promo({ id: "b", kind: "fixed-price", amount: 90n })],
      clock,
    );
    expect(claimedBy(r3)).toEqual(["b"]);
  });

  const b2g1 = () => promo({ id: "bx", kind: "bxgy", buyQty: 2, getQty: 1 });
  it.each<[string, Partial<CartLine>[], bigint[], (string | null)[]]>([
    ["3 pieces at 100", [{ qty: 3000n }], [100n], ["bx"]],
    ["4 pieces: the fourth pays", [{ qty: 4000n }], [100n], ["bx"]],
    ["6 pieces", [{ qty: 6000n }], [200n], ["bx"]],
    ["2 at 300 and 1 at 100", [{ qty: 2000n, unitPrice: 300n }, { itemId: "i2", qty: 1000n }], [0n, 100n], ["bx", "bx"]],
    ["cheapest is free whatever the line order", [{ qty: 1000n }, { itemId: "i2", qty: 2000n, unitPrice: 300n }], [100n, 0n], ["bx", "bx"]],
    ["equal prices: the later line's unit falls free", [{ qty: 1000n }, { itemId: "i2", qty: 2000n }], [0n, 100n], ["bx", "bx"]],
    ["2 pieces: nothing free, nothing claimed", [{ qty: 2000n }], [0n], [null]],
    ["1.5 kg takes no part", [{ qty: 1500n }, { itemId: "i2", qty: 3000n }], [0n, 100n], [null, "bx"]],
    ["a million groups", [{ qty: 3000000000n, unitPrice: 7n }], [7000000n], ["bx"]],
  ])("buy 2 get 1: %s", (_, lines, d, ids) => {
    const r = evaluatePromotions(lines.map((l) => cart(l)), [b2g1()], clock);
    expect(discounts(r)).toEqual(d);
    expect(claimedBy(r)).toEqual(ids);
  });

  it("leaves a fractional line open for a later percent rule", () => {
    const r = evaluatePromotions(
      [cart({ qty: 1500n, unitPrice: 1000n })],
      [promo({ id: "bx", kind: "bxgy", buyQty: 1, getQty: 1, priority: 9 }), promo({ id: "pc", percentBp: 1000 })],
      clock,
    );
    expect(r.lines[0]).toMatchObject({ discount: 150n, promotionId: "pc" });
  });

  it("skips a buy-N-get-M rule without both counts", () => {
    const r = evaluatePromotions([cart({ qty: 5000n })], [promo({ kind: "bxgy", buyQty: 2, getQty: null })], clock);
    expect(r.total).toBe(0n);
  });

  const tiers = [
    { minQty: 10, percentBp: 300 },
    { minQty: 20, percentBp: 500 },
  ];
  it.each<[bigint, bigint, string | null]>([
    [25000n, 126n, "t"], // 5 % of 1250 per line, rounded per line: 63 + 63
    [15000n, 46n, "t"], // 3 % of 750 per line: 23 + 23
    [5000n, 0n, "pc"], // no tier: lines stay open for the next rule
  ])("tiers at quantity %s", (qty, d, id) => {
    const r = evaluatePromotions(
      [cart({ qty: qty / 2n, unitPrice: 100n }), cart({ itemId: "i2", qty: qty / 2n, unitPrice: 100n })],
      [promo({ id: "t", kind: "tiered", tiers, priority: 1 }), promo({ id: "pc", kind: "percent", percentBp: 0 })],
      clock,
    );
    expect(r.lines.reduce((s, l) => s + l.discount, 0n)).toBe(d);
    expect(r.lines[0].promotionId).toBe(id === "pc" ? null : id);
  });

  it("reads fractional tier thresholds exactly", () => {
    const r = evaluatePromotions([cart({ qty: 2500n })], [promo({ kind: "tiered", tiers: [{ minQty: 2.5, percentBp: 1000 }] })], clock);
    expect(r.total).toBe(25n);
  });

  it.each<[string, Partial<Promotion>, Partial<CartLine>, bigint, boolean]>([
    ["fixed price 80 on 100 × 2", { kind: "fixed-price", amount: 80n }, { qty: 2000n }, 40n, true],
    ["fixed price equal to the price", { kind: "fixed-price", amount: 100n }, { qty: 2000n }, 0n, false],
    ["fixed price above the price", { kind: "fixed-price", amount: 150n }, {}, 0n, false],
    ["amount 30 per unit × 2.5", { kind: "amount", amount: 30n }, { qty: 2500n }, 75n, true],
    ["amount capped at gross", { kind: "amount", amount: 500n }, { qty: 1000n, unitPrice: 300n }, 300n, true],
    ["percent of gross", { kind: "percent", percentBp: 1250 }, { qty: 1500n, unitPrice: 10001n }, 1875n, true],
  ])("%s", (_, over, line, d, claimed) => {
    const r = evaluatePromotions([cart(line)], [promo({ id: "x", ...over })], clock);
    expect(r.lines[0].discount).toBe(d);
    expect(r.lines[0].promotionId).toBe(claimed ? "x" : null);
  });

  it("keeps a line the fixed price leaves open for a later rule", () => {
    const r = evaluatePromotions(
      [cart()],
      [promo({ id: "f", kind: "fixed-price", amount: 100n, priority: 2 }), promo({ id: "pc", percentBp: 1000 })],
      clock,
    );
    expect(r.lines[0]).toMatchObject({ discount: 10n, promotionId: "pc" });
  });

  it("limits a rule to its items and categories", () => {
    const p = promo({ id: "s", allItems: false, itemIds: ["i1"], categoryIds: ["c1"], percentBp: 1000 });
    const r = evaluatePromotions(
      [cart(), cart({ itemId: "i2", categoryId: "c1" }), cart({ itemId: "i3", categoryId: "c2" }), cart({ itemId: null })],
      [p, promo({ id: "z", percentBp: 500 })],
      clock,
    );
    expect(claimedBy(r)).toEqual(["s", "s", "z", null]);
  });

  it("gives a cart priced at 0 no promotion at all", () => {
    const r = evaluatePromotions(
      [cart({ unitPrice: 0n }), cart({ itemId: "i2", unitPrice: 0n, qty: 3000n })],
      [promo({ percentBp: 1000 }), promo({ kind: "bxgy", buyQty: 1, getQty: 1 }), promo({ kind: "basket", amount: 100n })],
      clock,
    );
    expect(r).toEqual({
      lines: [
        { discount: 0n, promotionId: null, label: null },
        { discount: 0n, promotionId: null, label: null },
      ],
      basket: null,
      total: 0n,
    });
  });
});

describe("evaluatePromotions: basket", () => {
  const rules = () => [
    promo({ id: "pct", kind: "basket", percentBp: 1000, name: "ده درصد سبد" }),
    promo({ id: "fix", kind: "basket", amount: 50000n, minTotal: 300000n, name: "پنجاه هزار" }),
  ];
  it.each<[bigint, string, bigint]>([
    [400000n, "fix", 50000n],
    [600000n, "pct", 60000n],
    [200000n, "pct", 20000n],
    [500000n, "fix", 50000n], // equal discounts: the earlier in the sorted order ("fix" < "pct") wins
  ])("F = %s", (price, id, d) => {
    const r = evaluatePromotions([cart({ unitPrice: price })], rules(), clock);
    expect(r.basket).toMatchObject({ promotionId: id, discount: d });
    expect(r.total).toBe(d);
  });

  it("counts a manual line's full gross toward the basket and gives it no promotion", () => {
    const r = evaluatePromotions(
      [cart({ unitPrice: 300000n, manual: true }), cart({ itemId: "i2", unitPrice: 100000n })],
      [...rules(), promo({ id: "line", percentBp: 1000 })],
      clock,
    );
    expect(claimedBy(r)).toEqual([null, "line"]);
    // F = 300000 + (100000 − 10000)
    expect(r.basket).toMatchObject({ promotionId: "fix", discount: 50000n });
  });

  it("caps a fixed basket amount at the basket", () => {
    const r = evaluatePromotions([cart({ unitPrice: 300n })], [promo({ kind: "basket", amount: 1000n })], clock);
    expect(r.basket?.discount).toBe(300n);
  });

  it("never takes more than the manual discounts leave, so the cart still has totals", () => {
    // One line discounted in full by hand, one line of 20000, a fixed basket of 50000.
    const lines = [
      cart({ unitPrice: 100000n, manual: true, manualDiscount: 100000n }),
      cart({ itemId: "i2", unitPrice: 20000n }),
    ];
    const r = evaluatePromotions(lines, [promo({ id: "b", kind: "basket", amount: 50000n })], clock);
    expect(r.basket).toMatchObject({ promotionId: "b", discount: 20000n });
    const totals = computeTotals({
      lines: lines.map((l, i) => ({
        qty: l.qty,
        unitPrice: l.unitPrice,
        discount: l.manual ? l.manualDiscount : r.lines[i].discount,
        taxBp: 1000,
      })),
      discount: r.basket?.discount,
    });
    expect(totals.total).toBe(0n);
  });

  it("gives no basket when the manual discounts leave nothing", () => {
    const only = [cart({ unitPrice: 100000n, manual: true, manualDiscount: 100000n })];
    const r = evaluatePromotions(only, [promo({ kind: "basket", percentBp: 1000 })], clock);
    expect(r.basket).toBeNull();
    expect(() =>
      computeTotals({ lines: [{ qty: 1000n, unitPrice: 100000n, discount: 100000n, taxBp: 0 }], discount: r.total }),
    ).not.toThrow();
  });
});

describe("promotionFault", () => {
  // Thirty pieces of one item at 100, in group c1: a cart any sound rule takes something off.
  const wide = [cart({ categoryId: "c1", qty: 30000n })];
  const takes = (p: Promotion) => evaluatePromotions(wide, [p], clock).total;

  it.each<[string, Partial<Promotion>, Partial<Promotion>, ReturnType<typeof promotionFault>]>([
    ["percent without a percentage", { kind: "percent", percentBp: null }, { kind: "percent", percentBp: 1000 }, "no-percent"],
    ["percent of zero", { kind: "percent", percentBp: 0 }, { kind: "percent", percentBp: 100 }, "no-percent"],
    ["amount without an amount", { kind: "amount", amount: null }, { kind: "amount", amount: 1n }, "no-amount"],
    ["amount of zero", { kind: "amount", amount: 0n }, { kind: "amount", amount: 30n }, "no-amount"],
    ["fixed price without a price", { kind: "fixed-price", amount: null }, { kind: "fixed-price", amount: 0n }, "no-amount"],
    ["buy none get one", { kind: "bxgy", buyQty: 0, getQty: 1 }, { kind: "bxgy", buyQty: 1, getQty: 1 }, "no-buy-get"],
    ["buy two get none", { kind: "bxgy", buyQty: 2, getQty: null }, { kind: "bxgy", buyQty: 2, getQty: 1 }, "no-buy-get"],
    ["tiers all at zero", { kind: "tiered", tiers: [{ minQty: 1, percentBp: 0 }] }, { kind: "tiered", tiers: [{ minQty: 1, percentBp: 0 }, { minQty: 5, percentBp: 300 }] }, "no-tier"],
    ["no tier", { kind: "tiered", tiers: [] }, { kind: "tiered", tiers: [{ minQty: 10, percentBp: 300 }] }, "no-tier"],
    ["basket with neither", { kind: "basket", percentBp: null, amount: null }, { kind: "basket", percentBp: null, amount: 5n }, "no-amount"],
    ["basket of zero percent and no amount", { kind: "basket", percentBp: 0, amount: 0n }, { kind: "basket", percentBp: 500, amount: null }, "no-amount"],
    ["items rule covering nothing", { percentBp: 1000, allItems: false }, { percentBp: 1000, allItems: false, categoryIds: ["c1"] }, "no-items"],
    [
      "last day before the first",
      { percentBp: 1000, startsOn: "2024-03-21", endsOn: "2024-03-19" },
      { percentBp: 1000, startsOn: "2024-03-19", endsOn: "2024-03-21" },
      "dates-reversed",
    ],
  ])("%s: named, and the engine takes nothing; its mended twin is sound and takes something", (_name, faulty, sound, fault) => {
    expect(promotionFault(promo(faulty))).toBe(fault);
    expect(takes(promo(faulty))).toBe(0n);
    expect(promotionFault(promo(sound))).toBeNull();
    expect(takes(promo(sound))).toBeGreaterThan(0n);
  });

  it("does not judge a rule by its clock: one outside its hours is not faulty", () => {
    expect(promotionFault(promo({ percentBp: 1000, fromMinute: 0, toMinute: 60 }))).toBeNull();
  });
});
