// @vitest-environment node
import { describe, expect, it } from "vitest";
import { DANDAN_LINE, PERMANENT_TEETH, PRIMARY_TEETH, chartRows, cleanSurfaces, toothName } from "./index";

describe("dental chart model", () => {
  it.each([
    [11, "سانترال بالا راست"],
    [28, "عقل بالا چپ"],
    [36, "مولر اول پایین چپ"],
    [45, "پرمولر دوم پایین راست"],
    [55, "مولر دوم شیری بالا راست"],
    [73, "کانین شیری پایین چپ"],
    [81, "سانترال شیری پایین راست"],
    [19, ""],
    [56, ""],
    [90, ""],
    [0, ""],
  ])("tooth %i is named %j", (n, name) => {
    expect(toothName(n)).toBe(name);
  });

  it("numbers 32 permanent and 20 primary teeth and lays the chart out left to right", () => {
    expect(PERMANENT_TEETH).toHaveLength(32);
    expect(PRIMARY_TEETH).toHaveLength(20);
    expect(chartRows(false)).toEqual([
      [18, 17, 16, 15, 14, 13, 12, 11, 21, 22, 23, 24, 25, 26, 27, 28],
      [48, 47, 46, 45, 44, 43, 42, 41, 31, 32, 33, 34, 35, 36, 37, 38],
    ]);
    expect(chartRows(true)).toEqual([
      [55, 54, 53, 52, 51, 61, 62, 63, 64, 65],
      [85, 84, 83, 82, 81, 71, 72, 73, 74, 75],
    ]);
  });

  it.each([
    ["mo-d", "MOD"],
    [" b, l x ", "BL"],
    ["", ""],
  ])("keeps the surfaces of %j as %j", (typed, kept) => {
    expect(cleanSurfaces(typed)).toBe(kept);
  });

  it("carries a valid line definition", () => {
    expect(DANDAN_LINE.ok ? "" : DANDAN_LINE.error).toBe("");
  });
});
