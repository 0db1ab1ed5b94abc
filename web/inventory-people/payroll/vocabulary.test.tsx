import { describe, expect, it } from "vitest";
import { addBracket, bracketsRemovable, loanRemainder, loanVoidable, periodLabel, runTitle } from "./index";

describe("payroll vocabulary", () => {
  it.each([
    [{ kind: "monthly", year: 1405, month: 1 }, "حقوق فروردین ۱۴۰۵"],
    [{ kind: "eidi", year: 1404, month: 12 }, "عیدی سال ۱۴۰۴"],
    [{ kind: "settlement", year: 1405, month: 7 }, "تسویه مهر ۱۴۰۵"],
  ])("%j → %s", (run, title) => expect(runTitle(run)).toBe(title));

  it("period label", () => expect(periodLabel(1405, 12)).toBe("اسفند ۱۴۰۵"));

  it("adds a bracket before the open one at twice the previous bound, or 1 rial", () => {
    expect(addBracket([{ upTo: "100000000", rateBp: 1000 }, { upTo: null, rateBp: 1500 }])).toEqual([
      { upTo: "100000000", rateBp: 1000 },
      { upTo: "200000000", rateBp: 1500 },
      { upTo: null, rateBp: 1500 },
    ]);
    expect(addBracket([{ upTo: null, rateBp: 1000 }])).toEqual([
      { upTo: "1", rateBp: 1000 },
      { upTo: null, rateBp: 1000 },
    ]);
    expect(bracketsRemovable([{ upTo: "1", rateBp: 0 }, { upTo: null, rateBp: 0 }])).toBe(false);
  });

  it("loan remainder is exact and only an unrepaid open loan is voidable", () => {
    expect(loanRemainder({ amount: "9007199254740993", repaid: "2" })).toBe(9007199254740991n);
    expect(loanVoidable({ status: "open", repaid: "0" })).toBe(true);
    expect(loanVoidable({ status: "open", repaid: "10" })).toBe(false);
    expect(loanVoidable({ status: "void", repaid: "0" })).toBe(false);
  });
});
