// @vitest-environment node
import { describe, expect, it } from "vitest";
import {
  bpToPercentText,
  currentJalaliMonth,
  filterNumberText,
  jalaliParts,
  applyRateBp,
  DAILY_RATE_MAX_BP,
  engineQtyAmount,
  foldNumberText,
  percentToBp,
  previewLineAmount,
  previewQtyThousandths,
  readRialText,
  readTypedNumber,
  RIAL_RULE,
  requireTypedNumber,
  RIAL_FRACTION_ERROR,
  RIAL_TOO_LONG_ERROR,
  digitsAndDot,
  digitsOnly,
  parseScaled,
  typedNumberOr,
  type NumberFieldRule,
} from "./index";

describe("readRialText", () => {
  it.each<[string, bigint | null]>([
    ["12.000", 12000n],
    ["1.250.000", 1250000n],
    ["۱۲٫۰۰۰", 12000n],
    ["١٬٢٥٠٫٠٠٠", 1250000n],
    ["1.250,000", 1250000n],
    ["1,250.000", 1250000n],
    ["1,500", 1500n],
    ["12ab3", 123n],
    ["1 250 000", 1250000n],
    ["0", 0n],
    ["", null],
    ["abc", null],
    [",", null],
    ["999999999999999999", 999999999999999999n],
    ["000000000000000000001", 1n],
  ])("%j reads %s", (typed, value) => {
    expect(readRialText(typed)).toEqual({ ok: true, value });
  });

  it.each<[string, string]>([
    ["12.5", RIAL_FRACTION_ERROR],
    ["٫5", RIAL_FRACTION_ERROR],
    [".500", RIAL_FRACTION_ERROR],
    ["12.00", RIAL_FRACTION_ERROR],
    ["12.0000", RIAL_FRACTION_ERROR],
    ["1.2.3", RIAL_FRACTION_ERROR],
    ["12.", RIAL_FRACTION_ERROR],
    ["1..000", RIAL_FRACTION_ERROR],
    ["1,.000", RIAL_FRACTION_ERROR],
    ["1.250,5", RIAL_FRACTION_ERROR],
    ["1,25.000", RIAL_FRACTION_ERROR],
    // A grouping mark that does not group by threes would multiply the amount.
    ["1,5", RIAL_FRACTION_ERROR],
    ["1٬5", RIAL_FRACTION_ERROR],
    ["1,2345", RIAL_FRACTION_ERROR],
    ["1234,567", RIAL_FRACTION_ERROR],
    ["1234.567", RIAL_FRACTION_ERROR],
    [",500", RIAL_FRACTION_ERROR],
    ["1000000000000000000", RIAL_TOO_LONG_ERROR],
    ["1.000.000.000.000.000.000", RIAL_TOO_LONG_ERROR],
  ])("refuses %j", (typed, error) => {
    expect(readRialText(typed)).toEqual({ ok: false, error });
  });

  it.each<[string, boolean, bigint | null]>([
    ["-12.000", true, -12000n],
    ["-12.000", false, 12000n],
    ["12-3", true, 123n],
    ["-", true, null],
  ])("%j with negatives %s reads %s", (typed, allowNegative, value) => {
    expect(readRialText(typed, allowNegative)).toEqual({ ok: true, value });
  });
});

describe("readTypedNumber with the rial rule", () => {
  it.each<[string, ReturnType<typeof readTypedNumber>]>([
    ["50.000", { ok: true, value: 50000n, text: "50000" }],
    ["۵۰٬۰۰۰", { ok: true, value: 50000n, text: "50000" }],
    ["", { ok: true, value: null, text: "" }],
    ["50.5", { ok: false, error: RIAL_FRACTION_ERROR }],
  ])("%j", (typed, read) => {
    expect(readTypedNumber(typed, RIAL_RULE)).toEqual(read);
  });
});

describe("one reading of a typed number", () => {
  // Read as a quantity (three fraction digits): the reading's plain text, or the refusal.
  it.each<[string, string]>([
    ["1,500", "1500"],
    ["1٬500", "1500"],
    ["۱٬۵۰۰", "1500"],
    ["١٬٥٠٠", "1500"],
    ["1,234,567.5", "1234567.5"],
    ["۱٬۲۳۴٫۵", "1234.5"],
    ["-1,500", "عدد نامعتبر: -1,500"],
    ["1.5", "1.5"],
    ["۱٫۵", "1.5"],
    ["٣٫٥", "3.5"],
    ["0,500", "500"],
    ["1,5", "عدد نامعتبر: 1,5"],
    ["1٬5", "عدد نامعتبر: 1٬5"],
    ["۱٬۵", "عدد نامعتبر: ۱٬۵"],
    ["12,50", "عدد نامعتبر: 12,50"],
    ["1,5000", "عدد نامعتبر: 1,5000"],
    ["1234,567", "عدد نامعتبر: 1234,567"],
    [",500", "عدد نامعتبر: ,500"],
    ["1,500,", "عدد نامعتبر: 1,500,"],
    ["1,,500", "عدد نامعتبر: 1,,500"],
    ["1.500,5", "عدد نامعتبر: 1.500,5"],
    ["1,500.5,00", "عدد نامعتبر: 1,500.5,00"],
    ["123456789012345678", "123456789012345678"],
    ["000000123456789012345678", "123456789012345678"],
    ["1234567890123456789", "عدد بیش از ۱۸ رقم است"],
    ["1234567890123456789012345", "عدد بیش از ۱۸ رقم است"],
    ["123,456,789,012,345,678,901", "عدد بیش از ۱۸ رقم است"],
  ])("%j", (typed, expected) => {
    const read = readTypedNumber(typed, "quantity");
    expect(read.ok ? read.text : read.error).toBe(expected);
  });

  it("reads the grouping the same way in every reader of the kit", () => {
    expect(parseScaled("1,500", 3)).toBe(1500000n);
    expect(() => parseScaled("1,5", 3)).toThrow("عدد نامعتبر: 1,5");
    expect(foldNumberText("12,50")).toBe("12,50");
    expect(digitsOnly("1,5")).toBe(0);
    expect(digitsAndDot("1٬5")).toBe(0);
    expect(typedNumberOr("1,5", "count", 0)).toBeUndefined();
  });
});

describe("readTypedNumber", () => {
  it.each<[string, NumberFieldRule, bigint, string]>([
    ["۱۲۳", {}, 123n, "123"],
    ["١٢٣", {}, 123n, "123"],
    ["۱٬۲۳۴٫۵", { decimals: 3 }, 1234500n, "1234.5"],
    ["1,234", {}, 1234n, "1234"],
    [" 12 ", {}, 12n, "12"],
    ["2.500", { decimals: 3 }, 2500n, "2.5"],
    [".5", { decimals: 2 }, 50n, "0.5"],
    ["-7", { allowNegative: true }, -7n, "-7"],
    ["12.000", {}, 12n, "12"],
    ["1.5", { decimals: 1, step: "0.5" }, 15n, "1.5"],
    ["۲٫۷۵", { decimals: 2, step: "0.25" }, 275n, "2.75"],
    ["3", { decimals: 2, step: "0.25" }, 300n, "3"],
  ])("reads %j with %j", (text, rule, value, canonical) => {
    expect(readTypedNumber(text, rule)).toEqual({ ok: true, value, text: canonical });
  });

  it.each([undefined, null, "", "   "])("an empty field %j reads as no value", (text) => {
    expect(readTypedNumber(text)).toEqual({ ok: true, value: null, text: "" });
  });

  it.each<[string, NumberFieldRule, string]>([
    ["abc", {}, "عدد نامعتبر: abc"],
    ["12a", {}, "عدد نامعتبر: 12a"],
    ["-", { allowNegative: true }, "عدد نامعتبر: -"],
    [".", {}, "عدد نامعتبر: ."],
    ["1-2", {}, "عدد نامعتبر: 1-2"],
    ["1e5", {}, "عدد نامعتبر: 1e5"],
    ["-5", {}, "عدد نامعتبر: -5"],
    ["1,234", { grouping: false }, "عدد نامعتبر: 1,234"],
    ["۱٫۲۳۴۵", { decimals: 3 }, "دقت بیش از 3 رقم اعشار مجاز نیست: ۱٫۲۳۴۵"],
    ["12.5", {}, "دقت بیش از 0 رقم اعشار مجاز نیست: 12.5"],
    ["0.3", { decimals: 1, step: "0.5" }, "مقدار باید مضربی از ۰٫۵ باشد: 0.3"],
    ["1.1", { decimals: 2, step: "0.25" }, "مقدار باید مضربی از ۰٫۲۵ باشد: 1.1"],
    ["۰٫۳۳", { decimals: 2, step: "0.25" }, "مقدار باید مضربی از ۰٫۲۵ باشد: ۰٫۳۳"],
  ])("refuses %j with %j", (text, rule, error) => {
    expect(readTypedNumber(text, rule)).toEqual({ ok: false, error });
  });

  it("requireTypedNumber throws the refusal, empty included", () => {
    expect(requireTypedNumber("۴۲")).toBe(42n);
    expect(() => requireTypedNumber("x")).toThrow(new RangeError("عدد نامعتبر: x"));
    expect(() => requireTypedNumber("")).toThrow(new RangeError("عدد نامعتبر: "));
  });

  it("foldNumberText folds digits, the decimal sign and grouping", () => {
    expect(foldNumberText("۱٬۲۳۴٫۵ ")).toBe("1234.5");
    expect(foldNumberText("1,234", false)).toBe("1,234");
  });
});

describe("engine rate rules", () => {
  it.each<[bigint, number, bigint]>([
    [10001n, 5000, 5001n],
    [3n, 5000, 2n],
    [-3n, 5000, -1n], // truncated toward zero after adding half: (−15000 + 5000) ÷ 10000
    [1000000n, 250, 25000n],
    [1000n, 0, 0n],
    [1000n, 10000, 1000n],
  ])("applyRateBp(%s, %s) = %s", (amount, bp, out) => {
    expect(applyRateBp(amount, bp)).toBe(out);
  });

  it.each([-1, 10001, 2.5, Number.NaN])("refuses the rate %s", (bp) => {
    expect(() => applyRateBp(100n, bp)).toThrow(new Error("نرخ نامعتبر است"));
  });

  it("allows daily-price rates up to 1000 %", () => {
    expect(applyRateBp(1000n, 100000, DAILY_RATE_MAX_BP)).toBe(10000n);
    expect(() => applyRateBp(1000n, 100001, DAILY_RATE_MAX_BP)).toThrow("نرخ نامعتبر است");
  });

  it("engineQtyAmount adds half a thousandth and truncates", () => {
    expect(engineQtyAmount(1500n, 10001n)).toBe(15002n);
    expect(engineQtyAmount(1n, 499n)).toBe(0n);
    expect(engineQtyAmount(1n, 500n)).toBe(1n);
  });
});

describe("page previews", () => {
  it.each<[string | number | bigint, bigint]>([
    ["2.5", 2500n],
    ["۱٫۲۳۴۵", 1235n],
    ["0.0005", 1n],
    ["-0.0005", 0n], // a half goes toward plus infinity
    ["-0.0015", -1n],
    [1.005, 1005n],
    [3n, 3000n],
  ])("quantity %s is %s thousandths", (q, out) => {
    expect(previewQtyThousandths(q)).toBe(out);
  });

  it("previews an amount with the division truncated", () => {
    expect(previewLineAmount("1.5", 10001n)).toBe(15001n);
    expect(previewLineAmount("2", 12345n)).toBe(24690n);
    expect(previewLineAmount("-1.5", 10001n)).toBe(-15001n);
  });

  it.each<[string | number, number]>([
    ["12.5", 1250],
    ["۹٫۰۰۵", 901],
    [1.005, 101], // exact decimal, not 100.49999… in floating point
    ["0.004", 0],
    ["0.005", 1],
    [-0.005, 0],
  ])("percentage %s is %s bp", (p, bp) => {
    expect(percentToBp(p)).toBe(bp);
  });

  it("refuses a percentage that is not a number", () => {
    expect(() => percentToBp("abc")).toThrow("عدد نامعتبر: abc");
    expect(() => percentToBp(Number.POSITIVE_INFINITY)).toThrow("عدد نامعتبر: Infinity");
  });
});

describe("filterNumberText", () => {
  it.each([
    ["12,5", { decimal: true }, "125"],
    ["۱۲", {}, "12"],
    ["1٫5", { decimal: true }, "1.5"],
    ["۱٫۵", { decimal: true }, "1.5"],
    ["-3.5", { decimal: true, negative: true }, "-3.5"],
    ["-3.5", { decimal: true }, "3.5"],
    ["1.2.3", { decimal: true }, "1.23"],
    ["12a-3", { negative: true }, "123"],
    ["1.5", {}, "15"],
  ])("%j %j → %j", (text, opts, out) => {
    expect(filterNumberText(text, opts)).toBe(out);
  });
});

describe("bpToPercentText", () => {
  it.each([
    [333, "3.33"],
    [700, "7"],
    [250, "2.5"],
    [15, "0.15"],
    [-1050, "-10.5"],
    [0, "0"],
    [null, ""],
  ])("%j → %j, and back", (bp, text) => {
    expect(bpToPercentText(bp)).toBe(text);
    if (bp !== null && bp >= 0) expect(percentToBp(text)).toBe(bp);
  });
});

it("currentJalaliMonth is today's year and month", () => {
  const { year, month } = jalaliParts(new Date());
  expect(currentJalaliMonth()).toEqual({ year, month });
});
