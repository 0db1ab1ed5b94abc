// @vitest-environment node
import { describe, expect, it } from "vitest";
import { digitsAndDot, digitsOnly, formatMeasure, groupedNumber, lineDecimal, readLineNumber, readTypedNumber, type NumberFieldRule } from ".";

describe("readTypedNumber's options for line pages", () => {
  it.each<[string, NumberFieldRule, string | null]>([
    ["12/5", { decimals: 3, slashDecimal: true }, "12.5"],
    ["۱۲/۵", { decimals: 3, slashDecimal: true }, "12.5"],
    ["12/5", { decimals: 3 }, null],
    ["−۱۸", { allowNegative: true, unicodeMinus: true }, "-18"],
    ["–2.5", { decimals: 1, allowNegative: true, unicodeMinus: true }, "-2.5"],
    ["−18", { allowNegative: true }, null],
    ["1,5", { decimals: 1, grouping: false }, null],
    ["1,500", {}, "1500"],
    ["٣٫٥", { decimals: 1 }, "3.5"],
  ])("%s with %o reads %s", (typed, rule, text) => {
    const read = readTypedNumber(typed, rule);
    if (text === null) expect(read).toEqual({ ok: false, error: "عدد نامعتبر: " + typed });
    else expect(read).toMatchObject({ ok: true, text });
  });
});

describe("lenient readers", () => {
  it.each<[string, number]>([
    ["200.5", 2005],
    ["۱۲۰", 120],
    ["٣٠٠", 300],
    ["1,250", 1250],
    ["12 cm", 12],
    ["", 0],
    ["abc", 0],
  ])("digitsOnly(%j) is %d", (typed, n) => expect(digitsOnly(typed)).toBe(n));

  it.each<[string, number]>([
    ["12.5", 12.5],
    ["۱۲٫۵", 12.5],
    ["٢٥", 25],
    ["25%", 25],
    ["1.2.3", 1.23],
    ["", 0],
    [".", 0],
  ])("digitsAndDot(%j) is %d", (typed, n) => expect(digitsAndDot(typed)).toBe(n));
});

describe("figures with a fraction limit", () => {
  it.each<[string | number, Parameters<typeof formatMeasure>[1], string]>([
    ["1990.800", { maxDecimals: 3, grouped: true }, "۱٬۹۹۰٫۸"],
    ["18.960", { maxDecimals: 3 }, "۱۸٫۹۶"],
    ["1234.5678", { maxDecimals: 3, grouped: true }, "۱٬۲۳۴٫۵۶۸"],
    ["0.0004", { maxDecimals: 3 }, "۰"],
    ["-0.0004", { maxDecimals: 3 }, "۰"],
    [2.345, { maxDecimals: 2 }, "۲٫۳۵"],
    [5450, { maxDecimals: 3, grouped: true }, "۵٬۴۵۰"],
    [1e21, { maxDecimals: 2, grouped: true }, "۱٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰"],
    [Number.NaN, { maxDecimals: 2 }, "—"],
    ["—", { maxDecimals: 2 }, "—"],
  ])("%o %o → %s", (value, opts, shown) => expect(formatMeasure(value, opts)).toBe(shown));

  it.each<[number | string, string]>([
    [1234567.891, "۱٬۲۳۴٬۵۶۷٫۸۹۱"],
    [0.1 + 0.2, "۰٫۳"],
    ["1234.5", "۱۲۳۴٫۵"],
  ])("groupedNumber(%o) is %s", (value, shown) => expect(groupedNumber(value)).toBe(shown));
});

describe("readLineNumber", () => {
  it.each<[string, number | undefined, number | null | "refused"]>([
    ["۱۲/۵", undefined, 12.5],
    ["٣٫٢٥", undefined, 3.25],
    [" 7 ", 0, 7],
    ["", undefined, null],
    ["1.2345", undefined, "refused"],
    ["2.5", 0, "refused"],
    ["دو", 0, "refused"],
    ["-3", undefined, "refused"],
  ])("%j (decimals %s) reads %s", (typed, decimals, expected) => {
    const read = readLineNumber(typed, decimals);
    if (expected === "refused") expect(read.ok).toBe(false);
    else expect(read).toEqual({ ok: true, value: expected });
  });
});

describe("lineDecimal", () => {
  it.each<[string, number | null]>([
    ["", 0],
    ["  ", 0],
    ["2.5", 2.5],
    ["۲٫۵", 2.5],
    ["٢/٥", 2.5],
    ["1,250.75", 1250.75],
    ["12x", null],
    ["1.2.3", null],
    ["-3", null],
  ])("reads %j as %s", (text, value) => expect(lineDecimal(text)).toBe(value));
});
