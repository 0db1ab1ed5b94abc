// @vitest-environment node
import { describe, expect, it } from "vitest";
import { partNeed, recipeProblem } from "./model";

const parts = (...pcts: number[]) => pcts.map((pct, i) => ({ itemId: `i${i}`, pct }));

describe("blend recipes", () => {
  it.each([
    [parts(50, 35, 15), null],
    [parts(50, 35, 14.99), "جمع درصد اجزا باید ۱۰۰ باشد (اکنون 99.99)"],
    [parts(33.333, 33.333, 33.334), null],
    [parts(60), "جمع درصد اجزا باید ۱۰۰ باشد (اکنون 60)"],
    [[{ itemId: "a", pct: 50 }, { itemId: "a", pct: 50 }], "جزء تکراری است"],
    [[{ itemId: "a", pct: 50 }, { itemId: "a", pct: 10 }], "جزء تکراری است"],
    [[], null],
  ])("checks %j", (given, problem) => {
    expect(recipeProblem(given)).toBe(problem);
  });

  it.each([
    [3, 50, 8, "1.5", false],
    [3, 35, 1, "1.05", true],
    [3, 15, 0.45, "0.45", false],
    [0.01, 5, 1, "0.001", false],
    [0.001, 50, 1, "0.001", false],
    [0.001, 49, 0.0004, "0", true],
  ])("making %s kg of a %s%% part with %s kg in stock needs %s", (kg, pct, stock, need, short) => {
    expect(partNeed(kg, pct, stock)).toEqual({ kg: need, short });
  });
});
