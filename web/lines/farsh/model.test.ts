// @vitest-environment node
import { describe, expect, it } from "vitest";
import { digitsOnly } from "@/framework/value";
import { rugMarketSize, rugSalePrice, FARSH_LINE } from "./index";

describe("rug model", () => {
  it.each<[number, number, bigint, bigint]>([
    [200, 300, 450_000_000n, 2_700_000_000n],
    [135, 200, 280_000_000n, 756_000_000n],
    [100, 100, 1_234_999n, 1_230_000n],
    [100, 100, 1_235_000n, 1_240_000n],
    [100, 100, 1_000n, 0n],
  ])("%s × %s at %s a square metre lists at %s", (w, l, perM2, price) => {
    expect(rugSalePrice(w, l, perM2)).toBe(price);
  });

  it.each([
    [0, 300],
    [200, -1],
  ])("refuses the sides %s × %s", (w, l) => {
    expect(() => rugSalePrice(w, l, 1_000n)).toThrow("ابعاد فرش نامعتبر است");
  });

  it.each<[number, number, string]>([
    [80, 300, "کناره"],
    [300, 80, "کناره"],
    [100, 90, "پادری"],
    [100, 150, "ذرع و نیم"],
    [150, 200, "قالیچه"],
    [200, 300, "6 متری"],
    [300, 400, "12 متری"],
    [500, 600, "تخته بزرگ"],
  ])("%s × %s is %s", (w, l, name) => {
    expect(rugMarketSize(w, l)).toBe(name);
  });

  it.each<[string, number]>([
    ["۲۰۰", 200],
    ["200.5", 2005],
    ["٢٠٠", 200],
    ["", 0],
  ])("digitsOnly(%j) reads %s", (text, value) => {
    expect(digitsOnly(text)).toBe(value);
  });

  it("passes its own configuration check", () => {
    expect(FARSH_LINE).toMatchObject({ ok: true });
  });
});
