// @vitest-environment node
import { describe, expect, it } from "vitest";
import { readCount } from "./numberInput";
import { jalaliMonthText, shiftJalaliMonth } from "./jalali";

describe("readCount", () => {
  it.each<[string, { min: number; max?: number; empty: number }, unknown]>([
    ["", { min: 1, empty: 1 }, { ok: true, value: 1 }],
    ["  ", { min: 0, empty: 0 }, { ok: true, value: 0 }],
    ["۳", { min: 1, empty: 1 }, { ok: true, value: 3 }],
    ["0", { min: 1, empty: 1 }, { ok: true, value: 1 }],
    ["250", { min: 1, max: 120, empty: 1 }, { ok: true, value: 120 }],
    ["1,200", { min: 1, empty: 1 }, { ok: true, value: 1200 }],
  ])("%j with %o reads %o", (text, rule, expected) => {
    expect(readCount(text, rule)).toEqual(expected);
  });

  it.each(["abc", "12.5", "-3", "۲a"])("refuses %j with the reader's message", (text) => {
    const r = readCount(text, { min: 1, empty: 1 });
    expect(r.ok).toBe(false);
    expect(!r.ok && r.error).toMatch(text);
  });
});

describe("shiftJalaliMonth", () => {
  it.each<[[number, number], number, [number, number]]>([
    [[1403, 1], -1, [1402, 12]],
    [[1403, 12], 1, [1404, 1]],
    [[1403, 3], -2, [1403, 1]],
    [[1403, 3], -3, [1402, 12]],
    [[1403, 3], -15, [1401, 12]],
    [[1403, 5], 0, [1403, 5]],
    [[1403, 11], 26, [1406, 1]],
  ])("%j moved %i is %j", ([year, month], n, [y, m]) => {
    expect(shiftJalaliMonth({ year, month }, n)).toEqual({ year: y, month: m });
  });

  it("writes YYYY-MM in Latin digits", () => {
    expect(jalaliMonthText({ year: 1403, month: 2 })).toBe("1403-02");
    expect(jalaliMonthText(shiftJalaliMonth({ year: 1403, month: 1 }, -1))).toBe("1402-12");
  });
});
