// @vitest-environment node
import { matrixEngine as m, type Dimension, type GridVariant } from "@/framework/engines";

const dim = (name: string, ...codes: string[]): Dimension => ({
  name,
  values: codes.map((code) => ({ label: code, code })),
});
const size = dim("سایز", "S", "M");
const colour: Dimension = {
  name: "رنگ",
  values: [
    { label: "مشکی", code: "BK" },
    { label: "سفید", code: "WH" },
  ],
};

describe("matrixEngine", () => {
  it("parseValues: separators, codes, duplicates and empty labels", () => {
    expect(m.parseValues("S, M، L,\nM:MM, :x, xl : XL2")).toEqual([
      { label: "S", code: "S" },
      { label: "M", code: "M" },
      { label: "L", code: "L" },
      { label: "xl", code: "XL2" },
    ]);
    expect(m.parseValues("۱ سال:y 1\r\nقرمز:rd")).toEqual([
      { label: "۱ سال", code: "Y1" },
      { label: "قرمز", code: "RD" },
    ]);
    expect(m.parseValues(" ,، \n")).toEqual([]);
  });

  it.each([
    ["no dimension", [], "ماتریس باید ۱ تا ۳ بعد داشته باشد"],
    ["four dimensions", [dim("a", "A"), dim("b", "B"), dim("c", "C"), dim("d", "D")], "ماتریس باید ۱ تا ۳ بعد داشته باشد"],
    ["a blank name", [dim("  ", "A")], "نام بعد خالی است"],
    ["a repeated name", [dim("سایز", "A"), dim("سایز", "B")], "بعد «سایز» تکراری است"],
    ["no values", [dim("سایز")], "بعد «سایز» مقداری ندارد"],
    ["equal codes", [dim("سایز", "A", "A")], "کد مقادیر بعد «سایز» تکراری است"],
    ["a code of nine letters", [dim("سایز", "ABCDEFGHI")], "کد مقادیر «سایز» باید حروف/عدد لاتین تا ۸ کاراکتر باشد"],
    ["a Persian code", [dim("سایز", "ب")], "کد مقادیر «سایز» باید حروف/عدد لاتین تا ۸ کاراکتر باشد"],
    ["512 combinations", ["a", "b", "c"].map((n) => dim(n, ..."12345678".split(""))), "تعداد ترکیب‌ها بیش از ۵۰۰ است"],
  ])("validateDimensions: %s", (_, dims, message) => {
    expect(m.validateDimensions(dims)).toBe(message);
  });

  it("validateDimensions accepts the presets and 500 combinations", () => {
    expect(m.validateDimensions([m.PRESETS.clothes, m.PRESETS.colors])).toBeNull();
    expect(m.validateDimensions([m.PRESETS.kids])).toBeNull();
    expect(m.validateDimensions([dim("a", ..."ABCDEFGHIJ".split("")), dim("b", ..."ABCDEFGHIJ".split("")), dim("c", "A", "B", "C", "D", "E")])).toBeNull();
  });

  it("combinations vary the first dimension slowest; codes and names follow", () => {
    const all = m.combinations([size, colour]);
    expect(all.map((c) => m.variantCode("TS", c.codes))).toEqual(["TS-S-BK", "TS-S-WH", "TS-M-BK", "TS-M-WH"]);
    expect(all[1].combo).toEqual({ سایز: "S", رنگ: "سفید" });
    expect(m.variantName("تیشرت", all[1], [size, colour])).toBe("تیشرت S سفید");
    expect(m.comboKey(all[1], [size, colour])).toBe("سایز=S|رنگ=سفید");
    expect(m.comboKey({ combo: { سایز: "S" } }, [size, colour])).toBe("سایز=S|رنگ=");
  });

  it.each([
    ["a rate and an amount on the base", "XL", [{ dim: "سایز", value: "XL", bp: 1000 }, { dim: "سایز", value: "XL", add: 50_000n }], 1_150_000n],
    ["rates stay on the base price", "XL", [{ dim: "سایز", value: "XL", bp: 1000 }, { dim: "سایز", value: "XL", bp: 1000 }], 1_200_000n],
    ["a rule of another value", "M", [{ dim: "سایز", value: "XL", bp: 1000 }], 1_000_000n],
    ["never below 0", "XL", [{ dim: "سایز", value: "XL", add: -2_000_000n }], 0n],
  ])("priceFor: %s", (_, label, rules, price) => {
    expect(m.priceFor(1_000_000n, { combo: { سایز: label } }, rules)).toBe(price);
  });

  it("priceFor truncates the rate", () => {
    expect(m.priceFor(999n, { combo: { a: "x" } }, [{ dim: "a", value: "x", bp: 15 }])).toBe(999n + 1n);
  });

  it.each([
    [10, [1, 1, 1], [4, 3, 3]],
    [10, [0, 0], [0, 0]],
    [0, [1, 2], [0, 0]],
    [7, [1, 2, 4], [1, 2, 4]],
    [5, [1, 3], [1, 4]],
    [3, [2, 1, 1], [1, 1, 1]],
  ])("allocateByRatio of %s over %j", (total, ratios, shares) => {
    expect(m.allocateByRatio(total, ratios)).toEqual(shares);
  });

  it("buildGrid places quantities by row and column with totals", () => {
    const variants: GridVariant[] = [
      { id: "v1", attrs: { سایز: "S", رنگ: "مشکی" }, qty: 2 },
      { id: "v2", attrs: { سایز: "M", رنگ: "سفید" }, qty: 3 },
      { id: "v3", attrs: { سایز: "M", رنگ: "سفید" }, qty: 1 },
      { id: "v4", attrs: { سایز: "XL", رنگ: "سفید" }, qty: 9 },
      { id: "v5", attrs: { رنگ: "سفید" }, qty: 9 },
    ];
    const grid = m.buildGrid(variants, [size, colour], "سایز", "رنگ");
    expect(grid.rows).toEqual(["S", "M"]);
    expect(grid.cols).toEqual(["مشکی", "سفید"]);
    expect(grid.cells).toEqual({ S: { مشکی: { variantId: "v1", qty: 2 } }, M: { سفید: { variantId: "v3", qty: 4 } } });
    expect(grid.rowTotals).toEqual({ S: 2, M: 4 });
    expect(grid.colTotals).toEqual({ مشکی: 2, سفید: 4 });
    expect(grid.total).toBe(6);

    const filtered = m.buildGrid(variants, [size, colour], "سایز", null, { رنگ: "مشکی", سایز: "" });
    expect(filtered.cols).toEqual(["—"]);
    expect(filtered.cells).toEqual({ S: { "—": { variantId: "v1", qty: 2 } } });
    expect(filtered.total).toBe(2);

    expect(m.buildGrid(variants, [size], "جنس", null)).toMatchObject({ rows: [], total: 0 });
  });

  it("presets", () => {
    expect(m.PRESETS.clothes.values.map((v) => v.code)).toEqual(["XS", "S", "M", "L", "XL", "XXL", "3XL"]);
    expect(m.PRESETS.shoes.values.map((v) => v.label)).toEqual(["35", "36", "37", "38", "39", "40", "41", "42", "43", "44", "45"]);
    expect(m.PRESETS.kids.values.at(-1)).toEqual({ label: "۱۲ سال", code: "Y12" });
    expect(m.PRESETS.colors.values.map((v) => v.code)).toEqual(["BK", "WH", "NV", "GR", "RD", "BL", "GN", "BG"]);
  });
});
