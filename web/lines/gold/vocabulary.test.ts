// @vitest-environment node
import { describe, expect, it } from "vitest";
import { gold18Milligrams, goldVocabulary, isValidGoldWeight, normalizeGoldDigits, readFineness } from "@/lines/gold";

describe("gold vocabulary", () => {
  it("folds Persian and Arabic-Indic digits and both decimal marks", () => {
    expect(normalizeGoldDigits(" ۱۲٫۵ ")).toBe("12.5");
    expect(normalizeGoldDigits("١٢/٥")).toBe("12.5");
    expect(goldVocabulary.normalizeGoldDigits("12/5")).toBe("12.5");
  });

  it.each<[string, boolean]>([
    ["۱۲٫۵", true],
    ["12/5", true],
    ["1.001", true],
    ["1.0001", false],
    ["0", false],
    ["0.000", false],
    ["", false],
    ["12.", false],
    ["1,5", false],
    ["abc", false],
  ])("weight %j valid: %s", (text, valid) => {
    expect(isValidGoldWeight(text)).toBe(valid);
  });

  it.each<[string, number]>([
    ["", 750],
    ["abc", 750],
    ["۵۸۵", 585],
    ["0", 750],
    ["740.5", 750],
  ])("fineness %j reads %i", (text, value) => {
    expect(readFineness(text)).toBe(value);
  });

  it.each<[string, string, bigint]>([
    ["10", "585", 7800n],
    ["1.001", "740", 987n],
    ["12.5", "", 12500n],
    ["1.0001", "750", 0n],
  ])("%s g at %j is %s mg of 18 carat", (weight, fineness, mg) => {
    expect(gold18Milligrams(weight, fineness)).toBe(mg);
  });

  it("labels every piece status", () => {
    expect(Object.keys(goldVocabulary.PIECE_STATUS_LABELS)).toEqual(["in-stock", "sold", "returned", "melted"]);
  });
});
