// @vitest-environment node
import { describe, expect, it } from "vitest";
import { applyBp, divRound, formatMoney, mulScaled, parseScaled, readServiceRial, roundToStep, scaledToText, splitByWeights, type RoundingMode } from "./index";

describe("divRound", () => {
  it.each<[bigint, bigint, RoundingMode, bigint]>([
    [-5n, 2n, "half-up", -3n],
    [-5n, 2n, "down", -3n],
    [-5n, 2n, "up", -2n],
    [5n, 2n, "half-up", 3n],
    [5n, 2n, "down", 2n],
    [5n, 2n, "up", 3n],
    [7n, 2n, "half-up", 4n],
    [5n, -2n, "half-up", -3n],
    [-5n, -2n, "half-up", 3n],
    [7n, 3n, "half-up", 2n],
    [-7n, 3n, "half-up", -2n],
    [8n, 3n, "half-up", 3n],
    [-8n, 3n, "down", -3n],
    [6n, 3n, "up", 2n],
    [10n ** 30n + 1n, 2n, "half-up", 5n * 10n ** 29n + 1n],
  ])("%s ÷ %s (%s) = %s", (a, b, mode, q) => {
    expect(divRound(a, b, mode)).toBe(q);
  });

  it("defaults to half-up and refuses a zero divisor", () => {
    expect(divRound(-5n, 2n)).toBe(-3n);
    expect(() => divRound(3n, 0n)).toThrow(new RangeError("تقسیم بر صفر"));
    expect(() => divRound(0n, 0n, "down")).toThrow("تقسیم بر صفر");
  });
});

describe("rates and scales", () => {
  it("applyBp rounds a half away from zero", () => {
    expect(applyBp(10001n, 5000)).toBe(5001n);
    expect(applyBp(-10001n, 5000)).toBe(-5001n);
    expect(applyBp(10001n, 5000, "down")).toBe(5000n);
  });

  it("mulScaled multiplies by a quantity in thousandths", () => {
    expect(mulScaled(10001n, 1500n, 3)).toBe(15002n);
    expect(mulScaled(10001n, 1500n, 3, "down")).toBe(15001n);
  });

  it("roundToStep rounds to a multiple of the step", () => {
    expect(roundToStep(123456n, 1000n, "down")).toBe(123000n);
    expect(roundToStep(123500n, 1000n)).toBe(124000n);
    expect(roundToStep(-123456n, 1000n, "down")).toBe(-124000n);
  });
});

describe("parseScaled", () => {
  it.each<[string | number | bigint, number, bigint]>([
    ["۱٬۲۳۴٫۵", 3, 1234500n],
    ["١٢٣٫٤", 3, 123400n],
    ["12.3450", 3, 12345n],
    [".5", 3, 500n],
    ["5.", 3, 5000n],
    ["-2.5", 3, -2500n],
    ["1,000", 3, 1000000n],
    [" 7 ", 3, 7000n],
    [5n, 3, 5000n],
    [2.5, 3, 2500n],
    ["0.000001", 6, 1n],
    ["12", 0, 12n],
  ])("%s at scale %s gives %s", (v, s, out) => {
    expect(parseScaled(v, s)).toBe(out);
  });

  it.each([
    ["12.3456", "دقت بیش از 3 رقم اعشار مجاز نیست: 12.3456"],
    ["-", "عدد نامعتبر: -"],
    ["", "عدد نامعتبر: "],
    [".", "عدد نامعتبر: ."],
    ["1-2", "عدد نامعتبر: 1-2"],
    ["12a", "عدد نامعتبر: 12a"],
    ["1.2.3", "عدد نامعتبر: 1.2.3"],
    // A field the answer lacks is named "—", never "undefined".
    [undefined, "عدد نامعتبر: —"],
    [null, "عدد نامعتبر: —"],
  ])("refuses %j", (v, message) => {
    expect(() => parseScaled(v as string)).toThrow(new RangeError(message));
  });

  it("scaledToText writes the wire form back", () => {
    expect(scaledToText(2500n)).toBe("2.5");
    expect(scaledToText(-1n)).toBe("-0.001");
    expect(scaledToText(12000n)).toBe("12");
    expect(scaledToText(1n, 6)).toBe("0.000001");
    expect(scaledToText(5n, 0)).toBe("5");
  });
});

describe("splitByWeights", () => {
  it.each<[bigint, (bigint | number)[], bigint[]]>([
    [10n, [1, 1, 1], [4n, 3n, 3n]],
    [-10n, [1, 1, 1], [-4n, -3n, -3n]],
    [100n, [1, 2], [33n, 67n]],
    [100n, [0, 0], [50n, 50n]],
    [7n, [], []],
    [100n, [100n, 200n], [33n, 67n]],
    [100n, [0, 5], [0n, 100n]],
    [2n, [1, 1, 1], [1n, 1n, 0n]],
  ])("%s by %s", (amount, weights, out) => {
    const shares = splitByWeights(amount, weights);
    expect(shares).toEqual(out);
  });

  it("refuses a negative weight", () => {
    expect(() => splitByWeights(10n, [1, -1])).toThrow(new RangeError("وزن منفی مجاز نیست"));
  });
});

describe("formatMoney", () => {
  it.each<[bigint | null | undefined, Parameters<typeof formatMoney>[1], string]>([
    [-1234567n, undefined, "-۱٬۲۳۴٬۵۶۷"],
    [undefined, undefined, "—"],
    [null, { persian: false }, "—"],
    [-1234567n, { persian: false, separator: "," }, "-1,234,567"],
    [0n, undefined, "۰"],
    [999n, undefined, "۹۹۹"],
    [1000n, { persian: false }, "1٬000"],
    [1234567n, { persian: false, separator: "" }, "1234567"],
    [10n ** 24n, { persian: false, separator: "," }, "1,000,000,000,000,000,000,000,000"],
    [-12n, { persian: false, separator: "," }, "-12"],
  ])("%s", (amount, options, out) => {
    expect(formatMoney(amount, options)).toBe(out);
  });

  it("groups an amount of 100,000 digits by threes from the right", () => {
    const digits = "1234567890".repeat(10_000);
    const groups = formatMoney(-BigInt(digits), { persian: false, separator: "," }).split(",");
    expect(groups[0]).toBe("-1");
    expect(groups.slice(1).every((g) => g.length === 3)).toBe(true);
    expect(groups.join("")).toBe("-" + digits);
  });
});

describe("readServiceRial", () => {
  it.each<[unknown, bigint | null]>([
    ["-" + "9".repeat(40), -(10n ** 40n - 1n)],
    ["1".repeat(41), null],
    ["1250000", 1250000n],
    [" -300 ", -300n],
    ["0", 0n],
    [1500, 1500n],
    ["12.5", null],
    ["1,000", null],
    ["", null],
    [null, null],
    [undefined, null],
    [12.5, null],
    [{}, null],
  ])("%j reads %s", (value, amount) => {
    expect(readServiceRial(value)).toBe(amount);
  });
});
