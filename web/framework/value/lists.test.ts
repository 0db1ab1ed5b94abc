// @vitest-environment node
import { describe, expect, it } from "vitest";
import { splitList, sumAmounts } from "./index";

describe("splitList", () => {
  it.each<[string | null, string | undefined, string[]]>([
    ["", undefined, []],
    [null, undefined, []],
    ["  A1 B2,C3،D4 ,, ", undefined, ["A1", "B2", "C3", "D4"]],
    ["a;b c", ";", ["a", "b", "c"]],
    ["a.b-c", ".-", ["a", "b", "c"]],
  ])("%j split by %j", (text, seps, pieces) => {
    expect(splitList(text, seps)).toEqual(pieces);
  });
});

describe("sumAmounts", () => {
  it("adds whole rials beyond the range of a float", () => {
    expect(sumAmounts(["9007199254740993", "1", null, "", "-4"])).toBe(9007199254740990n);
  });
  it("stays exact when many large amounts together pass 2^53, of either sign", () => {
    const cases = [
      Array.from({ length: 40 }, () => "999999999999999"),
      Array.from({ length: 40 }, (_v, i) => (i % 3 === 0 ? "-" : "") + String(987654321098765 - i)),
      ["-999999999999999", ...Array.from({ length: 30 }, () => "-900719925474099"), "0009", "-0", " 12 "],
    ];
    for (const texts of cases) {
      expect(sumAmounts(texts)).toBe(texts.reduce((sum, t) => sum + BigInt(t.trim()), 0n));
    }
  });
  it("refuses a text that is not a whole number", () => {
    expect(() => sumAmounts(["12", "1.5"])).toThrow("مبلغ نامعتبر: 1.5");
  });
});
