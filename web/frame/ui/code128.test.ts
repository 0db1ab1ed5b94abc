// @vitest-environment node
import { CODE128_PATTERNS, code128Svg, code128Values } from "./code128";

const checked = (values: number[]) => {
  let sum = values[0];
  values.forEach((v, i) => {
    if (i > 0) sum += v * i;
  });
  return [...values, sum % 103, 106];
};

describe("code128Values", () => {
  it.each([
    ["1234", checked([105, 12, 34])],
    // Two letters then six digits: code C for the run, no switch back at the end.
    ["AB123456", checked([104, 33, 34, 99, 12, 34, 56])],
    // Seven digits: the first in code B, the other six in code C.
    ["AB1234567", checked([104, 33, 34, 17, 99, 23, 45, 67])],
    // A run of six followed by text switches back to code B.
    ["123456A", checked([104, 99, 12, 34, 56, 100, 33])],
    // Short or odd digit texts stay in code B.
    ["12", checked([104, 17, 18])],
    ["12345", checked([104, 17, 18, 19, 20, 21])],
    ["A1234B", checked([104, 33, 17, 18, 19, 20, 34])],
  ])("%s", (text, values) => {
    expect(code128Values(text)).toEqual(values);
  });

  it("works out the check value of 1234 as 82", () => {
    expect(code128Values("1234")).toEqual([105, 12, 34, 82, 106]);
  });

  it.each(["کالا", "AB\u00e9", "tab\there"])("refuses %j with the ASCII message", (text) => {
    expect(() => code128Values(text)).toThrow("فقط کاراکترهای ASCII در بارکد مجاز است");
  });
});

describe("code128Svg", () => {
  it("has 107 distinct patterns of 11 modules (the stop 13)", () => {
    const sum = (p: string) => [...p].reduce((a, c) => a + Number(c), 0);
    expect(CODE128_PATTERNS).toHaveLength(107);
    expect(new Set(CODE128_PATTERNS).size).toBe(107);
    CODE128_PATTERNS.slice(0, 106).forEach((p) => expect([p.length, sum(p)]).toEqual([6, 11]));
    expect(sum(CODE128_PATTERNS[106])).toBe(13);
  });

  it("draws bars from x = 10 with a quiet zone on both sides", () => {
    const { path, width } = code128Svg("1234");
    // start C, 12, 34, check, stop: 4 × 11 + 13 modules, plus 10 each side.
    expect(width).toBe(77);
    // Start C is 2 1 1 2 3 2: bars at 10 (2 wide), 13 (1), 16 (3).
    expect(path.startsWith("M10,0h2v50h-2zM13,0h1v50h-1zM16,0h3v50h-3z")).toBe(true);
    expect(path.endsWith("M65,0h2v50h-2z")).toBe(true);
    expect(path.match(/M/g)).toHaveLength(4 * 3 + 4);
    expect(code128Svg("1234", 30).path.startsWith("M10,0h2v30h-2z")).toBe(true);
  });
});
