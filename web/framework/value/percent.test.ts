// @vitest-environment node
import { describe, expect, it } from "vitest";
import { readPercent, type PercentRule } from "./percent";
import { bpPercentMeasure, formatMeasure, groupedNumber } from "./measure";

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

  it.each(["2,5,1", "-2", "1٬5"])("with \",\" as the decimal point, refuses %s naming what was typed", (text) => {
    expect(readPercent(text, { commaDecimal: true })).toEqual({ ok: false, error: "عدد نامعتبر: " + text });
  });
});

describe("formatMeasure", () => {
  it.each<[Parameters<typeof formatMeasure>[0], Parameters<typeof formatMeasure>[1], string]>([
    ["0.25", {}, "۰٫۲۵"],
    ["1.5", { unit: "کیلوگرم" }, "۱٫۵ کیلوگرم"],
    ["95.5", { maxDecimals: 2, unit: "کیلو" }, "۹۵٫۵ کیلو"],
    [2, { decimals: 2 }, "۲٫۰۰"],
    // Grouping, with and without a fraction, and negatives.
    [13625000, { grouped: true }, "۱۳٬۶۲۵٬۰۰۰"],
    ["1234567.125", { maxDecimals: 2, grouped: true }, "۱٬۲۳۴٬۵۶۷٫۱۳"],
    [-1234.5, { decimals: 1, grouped: true }, "-۱٬۲۳۴٫۵"],
    ["-0.004", { maxDecimals: 2 }, "۰"],
    ["-2.005", { maxDecimals: 2 }, "-۲٫۰۱"],
    [999, { grouped: true }, "۹۹۹"],
    [1e21, { maxDecimals: 0, grouped: true }, "۱٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰"],
    // Text that is no number is shown as it came, its marks between digits Persian.
    ["3.5-4", { maxDecimals: 2 }, "۳٫۵-۴"],
    [null, {}, "—"],
    [Number.NaN, { decimals: 1 }, "—"],
    [Number.NaN, {}, "—"],
    [undefined, { unit: "متر" }, "—"],
  ])("%o %o → %s", (value, opts, shown) => {
    expect(formatMeasure(value, opts)).toBe(shown);
  });

  it.each<[number | null, string]>([
    [1250, "۱۲٫۵۰٪"],
    [125, "۱٫۲۵٪"],
    [0, "۰٫۰۰٪"],
    [10000, "۱۰۰٫۰۰٪"],
    [-5, "-۰٫۰۵٪"],
    [null, "—"],
    [Number.NaN, "—"],
  ])("basis points %o as %s", (bp, shown) => {
    expect(bpPercentMeasure(bp)).toBe(shown);
  });

  it.each<[number | string | null, string]>([
    [1234567.5, "۱٬۲۳۴٬۵۶۷٫۵"],
    [0.1235, "۰٫۱۲۴"],
    ["12.5", "۱۲٫۵"],
    [null, "—"],
  ])("a grouped count %o as %s", (value, shown) => {
    expect(groupedNumber(value)).toBe(shown);
  });
});
