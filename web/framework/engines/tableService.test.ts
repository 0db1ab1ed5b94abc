// @vitest-environment node
import { tableServiceEngine as t, type ModifierGroup, type Recipe } from "@/framework/engines";

const bread: ModifierGroup = {
  id: "g1",
  name: "نان",
  minSelect: 1,
  maxSelect: 1,
  options: [
    { name: "سفید", price: 0n },
    { name: "سبوس", price: 20_000n, ingredients: [{ itemId: "bran", qty: "0.100" }] },
  ],
};
const extras: ModifierGroup = {
  id: "g2",
  name: "افزودنی",
  minSelect: 0,
  maxSelect: 2,
  options: [
    { name: "پنیر", price: 50_000n, ingredients: [{ itemId: "cheese", qty: "0.050" }] },
    { name: "قارچ", price: 30_000n },
    { name: "سس", price: 10_000n },
  ],
};

describe("tableServiceEngine", () => {
  it.each([
    ["new", "preparing", true],
    ["new", "ready", true],
    ["new", "served", false],
    ["preparing", "cancelled", true],
    ["ready", "preparing", false],
    ["ready", "served", true],
    ["served", "cancelled", false],
    ["unknown", "new", false],
  ])("canKitchenMove %s → %s", (from, to, ok) => {
    expect(t.canKitchenMove(from, to)).toBe(ok);
  });

  it("nextKitchen", () => {
    expect(t.nextKitchen("new")).toEqual(["preparing", "ready", "cancelled"]);
    expect(t.nextKitchen("cancelled")).toEqual([]);
  });

  it("applyModifiers sums prices, collects ingredients and labels the choice", () => {
    expect(
      t.applyModifiers([bread, extras], [
        { groupId: "g2", options: ["پنیر", "قارچ", "پنیر"] },
        { groupId: "g1", options: ["سبوس"] },
      ]),
    ).toEqual({
      price: 100_000n,
      label: "سبوس، پنیر، قارچ",
      ingredients: [
        { itemId: "bran", qty: "0.100" },
        { itemId: "cheese", qty: "0.050" },
      ],
      chosen: [
        { group: "نان", option: "سبوس", price: 20_000n },
        { group: "افزودنی", option: "پنیر", price: 50_000n },
        { group: "افزودنی", option: "قارچ", price: 30_000n },
      ],
    });
  });

  it.each([
    ["a mandatory group left out", [], "از «نان» حداقل 1 مورد انتخاب کنید"],
    ["too many options", [{ groupId: "g1", options: ["سفید"] }, { groupId: "g2", options: ["پنیر", "قارچ", "سس"] }], "از «افزودنی» حداکثر 2 مورد مجاز است"],
    ["an unknown option", [{ groupId: "g1", options: ["لواش"] }], "گزینه «لواش» در «نان» نیست"],
    ["a group the item lacks", [{ groupId: "g1", options: ["سفید"] }, { groupId: "g9", options: [] }], "گروه افزودنی برای این قلم تعریف نشده است"],
  ])("applyModifiers refuses %s", (_, choices, message) => {
    expect(() => t.applyModifiers([bread, extras], choices)).toThrow(message);
  });

  const recipes: Record<string, Recipe> = {
    pizza: { ingredients: [{ itemId: "dough", qty: "1" }, { itemId: "cheese", qty: "0.150" }], yields: 1 },
    dough: { ingredients: [{ itemId: "flour", qty: "0.500" }, { itemId: "water", qty: "0.3" }], yields: 3 },
  };

  it("explodeRecipe expands sub-recipes into raw ingredients", () => {
    expect(t.explodeRecipe("pizza", "2", recipes)).toEqual([
      { itemId: "flour", qty: "0.333" },
      { itemId: "water", qty: "0.200" },
      { itemId: "cheese", qty: "0.300" },
    ]);
    expect(t.explodeRecipe("cheese", "1", recipes)).toEqual([]);
  });

  it("explodeRecipe stops recipes nested too deep or in a cycle", () => {
    const loop = { soup: { ingredients: [{ itemId: "soup", qty: "1" }], yields: 1 } };
    expect(() => t.explodeRecipe("soup", "1", loop)).toThrow("رسپی زنجیره‌ای بیش از حد تودرتو یا دوری است");
    const chain = (n: number) =>
      Object.fromEntries(Array.from({ length: n }, (_, i) => [`r${i}`, { ingredients: [{ itemId: `r${i + 1}`, qty: "1" }], yields: 1 }]));
    expect(t.explodeRecipe("r0", "1", chain(4))).toEqual([{ itemId: "r4", qty: "1.000" }]);
    expect(() => t.explodeRecipe("r0", "1", chain(5))).toThrow("رسپی زنجیره‌ای بیش از حد تودرتو یا دوری است");
  });

  it("consumption rounds per line and merges by item", () => {
    expect(
      t.consumption([
        { qty: "1", recipe: recipes.dough },
        { qty: "2", recipe: recipes.dough },
        { qty: "5", recipe: null },
        { qty: "1", recipe: { ingredients: [{ itemId: "salt", qty: "0" }], yields: 0 } },
      ]),
    ).toEqual([
      { itemId: "flour", qty: "0.500" },
      { itemId: "water", qty: "0.300" },
    ]);
  });

  it("mergeLines adds per item in first-seen order and keeps positive sums", () => {
    expect(
      t.mergeLines([
        { itemId: "a", qty: "1.5" },
        { itemId: "b", qty: "1" },
        { itemId: "a", qty: "0.25" },
        { itemId: "b", qty: "-1" },
      ]),
    ).toEqual([{ itemId: "a", qty: "1.750" }]);
  });

  it.each([
    [1n, 5000, 1n],
    [100_000n, 1000, 10_000n],
    [100_000n, 0, 0n],
    [100_000n, 10000, 100_000n],
  ])("serviceCharge of %s at %s", (amount, rate, fee) => {
    expect(t.serviceCharge(amount, rate)).toBe(fee);
  });

  it.each([10001, -1])("serviceCharge refuses rate %s", (rate) => {
    expect(() => t.serviceCharge(100n, rate)).toThrow("نرخ نامعتبر است");
  });

  it("splitEqually", () => {
    expect(t.splitEqually(100n, 3)).toEqual([34n, 33n, 33n]);
    expect(t.splitEqually(5n, 1)).toEqual([5n]);
    expect(() => t.splitEqually(100n, 0)).toThrow("تعداد نفرات باید دست‌کم یک باشد");
  });

  const zones = [
    { name: "مرکز", fee: 500_000n, freeAbove: 2_000_000n },
    { name: "شرق", fee: 800_000n },
  ];
  it.each([
    ["مرکز", 2_000_000n, 0n],
    ["مرکز", 1_999_999n, 500_000n],
    ["شرق", 99_000_000n, 800_000n],
  ])("deliveryFee to %s for %s", (zone, total, fee) => {
    expect(t.deliveryFee(zones, zone, total)).toBe(fee);
  });

  it("deliveryFee refuses an unknown zone", () => {
    expect(() => t.deliveryFee(zones, "غرب", 1n)).toThrow("محدوده «غرب» تعریف نشده است");
  });

  it("minutesSince is whole minutes, never negative", () => {
    expect(t.minutesSince(0, 150_000)).toBe(2);
    expect(t.minutesSince(150_000, 0)).toBe(0);
  });

  it("menuEngineering classifies by popularity and margin", () => {
    const items = [
      { id: "a", price: 100n, cost: 30n, sold: 50 },
      { id: "b", price: 100n, cost: 80n, sold: 40 },
      { id: "c", price: 200n, cost: 50n, sold: 5 },
      { id: "d", price: 0n, cost: 10n, sold: 5 },
    ];
    // average margin = (70×50 + 20×40 + 150×5 − 10×5) ÷ 100 = 50; threshold 0.7 ÷ 4 = 17.5 %
    expect(t.menuEngineering(items).map(({ id, cls, share, foodCostPct, margin }) => ({ id, cls, share, foodCostPct, margin }))).toEqual([
      { id: "a", cls: "star", share: 50, foodCostPct: 30, margin: 70n },
      { id: "b", cls: "plowhorse", share: 40, foodCostPct: 80, margin: 20n },
      { id: "c", cls: "puzzle", share: 5, foodCostPct: 25, margin: 150n },
      { id: "d", cls: "dog", share: 5, foodCostPct: null, margin: -10n },
    ]);
  });

  it("menuEngineering: one item is popular whenever anything sold; nothing sold is never popular", () => {
    expect(t.menuEngineering([{ price: 10n, cost: 3n, sold: 1 }])[0].cls).toBe("star");
    expect(t.menuEngineering([{ price: 10n, cost: 3n, sold: 0 }])[0]).toMatchObject({ cls: "puzzle", share: 0 });
    // share exactly at the threshold (7 of 100 sold among 10 items) is popular
    const ten = Array.from({ length: 10 }, (_, i) => ({ price: 10n, cost: 0n, sold: i === 0 ? 7 : i === 1 ? 93 : 0 }));
    expect(t.menuEngineering(ten)[0].cls).toBe("star");
    expect(t.menuEngineering([{ price: 3n, cost: 1n, sold: 1 }])[0].foodCostPct).toBe(33.3);
  });

  it("vocabularies", () => {
    expect(t.KITCHEN_STATUSES.map((s) => t.KITCHEN_LABEL[s])).toEqual(["جدید", "در حال آماده‌سازی", "آماده", "سرو شد", "لغو"]);
    expect(t.ORDER_TYPES.map((s) => t.ORDER_TYPE_LABEL[s])).toEqual(["سالن", "بیرون‌بر", "پیک"]);
    expect(t.MENU_CLASS_LABEL.plowhorse).toBe("اسب کاری (پرفروش، کم‌سود)");
  });
});
