// @vitest-environment node
import { describe, expect, it } from "vitest";
import { AHAN_CONFIG, AHAN_LINE } from "./config";
import {
  ipeMissing,
  loadingEstimate,
  parseSectionNumber,
  pricePerPiece,
  sectionName,
  sectionPieceWeight,
  weightText,
  type SectionSpec,
} from "./model";

describe("steel line", () => {
  it("carries a configuration and demo data that pass their checks", () => {
    if (!AHAN_LINE.ok) throw new Error(AHAN_LINE.error);
    expect(AHAN_LINE.config.modules.filter((m) => m === "ai-assistant")).toHaveLength(2);
    expect(AHAN_LINE.config.menu.slice(-3).map((m) => m.href)).toEqual(["/ahan/board", "/ahan/loadings", "/ahan/risk"]);
    expect(AHAN_CONFIG.terminology.items).toBe("آهن‌آلات");
  });
});

describe("sectionPieceWeight", () => {
  it.each<[SectionSpec, string, string, string, number | null, string | null]>([
    [{ section: "rebar", size: 16 }, "1.580", "18.960", "شاخه", 105, "1990.800"],
    [{ section: "ipe", size: 180 }, "18.800", "225.600", "شاخه", 8, "1804.800"],
    [{ section: "sheet", size: 0, thickness: 3, width: 1.25 }, "29.438", "176.628", "برگ", null, null],
    [{ section: "box", size: 40, thickness: 2 }, "2.386", "14.316", "شاخه", 139, "1989.924"],
    [{ section: "pipe", size: 60, thickness: 3, length: 3 }, "4.217", "12.651", "شاخه", 158, "1998.858"],
    [{ section: "angle", size: 50, thickness: 5 }, "3.729", "22.374", "شاخه", 89, "1991.286"],
    [{ section: "ipe", size: 300, length: 200 }, "42.200", "8440.000", "شاخه", 1, "8440.000"],
  ])("%o", (spec, kgPerM, pieceKg, pieceUnit, bundlePieces, bundleKg) => {
    expect(sectionPieceWeight(spec)).toEqual({ kgPerM, pieceKg, pieceUnit, bundlePieces, bundleKg });
  });

  it("refuses a beam number the table does not hold", () => {
    expect(() => sectionPieceWeight({ section: "ipe", size: 190 })).toThrow(ipeMissing(190));
    expect(ipeMissing(190)).toBe("تیرآهن IPE ۱۹۰ در جدول استاندارد نیست");
  });

  it.each<[string, number]>([
    ["16", 16],
    ["۱٫۲۵", 1.25],
    ["1/25", 1.25],
    ["", 0],
    ["۱۲ میل", Number.NaN],
  ])("parseSectionNumber(%j) is %d", (text, n) => expect(parseSectionNumber(text)).toBe(n));

  it("prices a piece from the kilogram price in whole rials", () => {
    expect(pricePerPiece(315000n, "18.960")).toBe(5972400n);
    expect(pricePerPiece(333n, "1.5")).toBe(500n);
    expect(pricePerPiece(1n, "0.499")).toBe(0n);
  });

  it.each<[SectionSpec, string, string]>([
    [{ section: "rebar", size: 16 }, "ذوب‌آهن", "میلگرد ۱۶ ذوب‌آهن"],
    [{ section: "sheet", size: 0, thickness: 3, width: 1.25 }, "", "ورق ۳ میل ۱٫۲۵×۶"],
    [{ section: "box", size: 40, thickness: 2 }, " ", "قوطی ۴۰×۴۰×۲"],
  ])("names %o", (spec, brand, name) => expect(sectionName(spec, brand)).toBe(name));
});

describe("note estimate", () => {
  it("sums weight and amount, tons with two fraction digits", () => {
    const est = loadingEstimate([
      { pieces: 200, pieceKg: "18.960", pricePerPiece: "5972400" },
      { pieces: 150, pieceKg: "10.656", pricePerPiece: "3409920" },
    ]);
    expect(est).toEqual({ kg: "5390.400", tons: "5.39", amount: 1705968000n });
    expect(weightText(est.kg)).toBe("۵٬۳۹۰٫۴");
  });
});
