// @vitest-environment node
import { NUMBER_RULES, numberRule, readTypedNumber, type NumberRuleName } from "./numberInput";
import { readPercent } from "./percent";
import { percentToBp } from "./rates";

/** What each named rule makes of a typed text: the plain number read, or "refused". */
const cases: [NumberRuleName, string, string][] = [
  ["count", "۱۲", "12"],
  ["count", "1,200", "1200"],
  ["count", "1.5", "refused"],
  ["count", "-3", "refused"],
  ["signedCount", "-3", "-3"],
  ["year", "1403", "1403"],
  ["year", "1,403", "refused"],
  ["lineCount", "۱۲", "12"],
  ["lineCount", "2/7", "refused"],
  ["lineCount", "2.7", "refused"],
  ["plainCount", "۴۶", "46"],
  ["plainCount", "1,2", "refused"],
  ["quantity", "۱٫۲۵", "1.25"],
  ["quantity", "1.2345", "refused"],
  ["quantity", "1/5", "refused"],
  ["signedQuantity", "-1.125", "-1.125"],
  ["signedQuantity", "-1.1255", "refused"],
  ["plainQuantity", "2.5", "2.5"],
  ["plainQuantity", "1,200", "refused"],
  ["lineQuantity", "1/5", "1.5"],
  ["weight", "0.125", "0.125"],
  ["weight", "-1", "refused"],
  ["measure", "2.123456", "2.123456"],
  ["measure", "2.1234567", "refused"],
  ["lineMeasure", "۲/۵", "2.5"],
  ["scaleWeight", "۱۴٬۲۵۰/۵", "14250.5"],
  ["scaleWeight", "019700.0", "19700"],
  ["scaleWeight", "1.2345", "1.2345"],
  ["scaleWeight", "-3", "refused"],
  ["percent", "12.5", "12.5"],
  ["percent", "12.555", "refused"],
  ["signedPercent", "-7.5", "-7.5"],
  ["percentBp", "12.555", "12.555"],
  ["percentBp", "1,5", "refused"],
  ["percentBp", "12/5", "refused"],
  ["linePercentBp", "۱۲/۵", "12.5"],
  ["linePercentBp", "-2", "refused"],
  ["hours", "1.75", "1.75"],
  ["quarterHours", "۱٫۷۵", "1.75"],
  ["quarterHours", "1.3", "refused"],
  ["rate", "0.000125", "0.000125"],
  ["ratio", "33.333333333333", "33.333333333333"],
  ["ratio", "1,5", "refused"],
  ["temperature", "\u22124.5", "-4.5"],
  ["currency", "120.50", "120.5"],
  ["currency", "1,200", "refused"],
  ["rial", "12.000", "12000"],
  ["rial", "12.5", "refused"],
];

describe("named number rules", () => {
  it.each(cases)("%s reads %j as %s", (rule, typed, expected) => {
    const read = readTypedNumber(typed, rule);
    expect(read.ok ? read.text : "refused").toBe(expected);
  });

  it("reads a name as the rule it stands for, and refuses a name it does not know", () => {
    expect(numberRule("quantity")).toBe(NUMBER_RULES.quantity);
    const own = { decimals: 1, step: "0.5" };
    expect(numberRule(own)).toBe(own);
    expect(numberRule(undefined)).toEqual({});
    expect(() => numberRule("quantities" as NumberRuleName)).toThrow(/quantities/);
  });

  it("covers every named rule in the table", () => {
    expect(new Set(cases.map(([name]) => name))).toEqual(new Set(Object.keys(NUMBER_RULES)));
  });

  it.each(["", "12.5", "۱۲٫۵", "0.005", "1,5", "abc", "-3", "12.", "1.2.3"])(
    "the basis-point percent box refuses %j exactly when readPercent does, and reads it to the same basis points",
    (typed) => {
      const box = readTypedNumber(typed, "percentBp");
      const read = readPercent(typed);
      expect(box.ok).toBe(read.ok);
      if (box.ok && read.ok) expect(box.value === null ? 0 : percentToBp(box.text)).toBe(read.bp);
    },
  );
});
