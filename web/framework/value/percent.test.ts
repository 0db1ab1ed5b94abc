import { describe, expect, it } from "vitest";
import { bpPercentMeasure, formatMeasure, readPercent, type PercentRule } from "./percent";

describe("readPercent", () => {
  it.each<[string, PercentRule | undefined, unknown]>([
    ["12.5", undefined, { ok: true, bp: 1250 }],
    ["2٫5", undefined, { ok: true, bp: 250 }],
    ["۲٫۵", undefined, { ok: true, bp: 250 }],
    ["", undefined, { ok: true, bp: 0 }],
    ["", { empty: null }, { ok: true, bp: null }],
    ["2,5", { commaDecimal: true }, { ok: true, bp: 250 }],
    ["0.005", undefined, { ok: true, bp: 1 }],
  ])("%s %o → %o", (text, rule, expected) => {
    expect(readPercent(text, rule as never)).toEqual(expected);
  });

  it.each(["2,5", "abc"])("refuses %s with the reader's message naming what was typed", (text) => {
    expect(readPercent(text)).toEqual({ ok: false, error: "عدد نامعتبر: " + text });
  });
});

describe("formatMeasure", () => {
  it.each<[Parameters<typeof formatMeasure>[0], Parameters<typeof formatMeasure>[1], string]>([
    ["0.25", {}, "۰.۲۵"],
    ["1.5", { unit: "کیلوگرم" }, "۱.۵ کیلوگرم"],
    [2, { decimals: 2 }, "۲.۰۰"],
    [null, {}, "—"],
  ])("%o %o → %s", (value, opts, shown) => {
    expect(formatMeasure(value, opts)).toBe(shown);
  });

  it.each<[number | null, string]>([
    [125, "۱.۲۵٪"],
    [0, "۰.۰۰٪"],
    [10000, "۱۰۰.۰۰٪"],
    [-5, "-۰.۰۵٪"],
    [null, "—"],
  ])("basis points %o as %s", (bp, shown) => {
    expect(bpPercentMeasure(bp)).toBe(shown);
  });
});
