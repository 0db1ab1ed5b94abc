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
  it("refuses a text that is not a whole number", () => {
    expect(() => sumAmounts(["12", "1.5"])).toThrow("مبلغ نامعتبر: 1.5");
  });
});
