// @vitest-environment node
import { describe, expect, it } from "vitest";
import { KETAB_LINE, discountBpOf, formatIsbn, isbn13CheckDigit, normalizeIsbn, publisherNetPrice } from "./index";

describe("ISBN", () => {
  it.each<[string, string, string | null]>([
    ["an ISBN-10", "0306406152", "9780306406157"],
    ["an ISBN-10 ending in X", "080442957X", "9780804429573"],
    ["an ISBN-10 with a lower-case x", "080442957x", "9780804429573"],
    ["an ISBN-10 whose sum is not divisible by 11", "0306406153", null],
    ["an ISBN-13", "9786001191701", "9786001191701"],
    ["a bad check digit", "9786001191702", null],
    ["a 977 number", "9770306406156", null],
    ["Persian digits", "۹۷۸۶۰۰۱۱۹۱۷۰۱", "9786001191701"],
    ["Arabic-Indic digits", "٩٧٨٦٠٠١١٩١٧٠١", "9786001191701"],
    ["ISBN: and dashes", "ISBN: 978-600-119170-1", "9786001191701"],
    ["ISBN and the hyphen and en dash", "isbn 978\u2010600\u2013119170-1", "9786001191701"],
    ["too short", "97860011917", null],
    ["letters", "978600119170A", null],
  ])("%s: %s", (_name, text, isbn) => {
    expect(normalizeIsbn(text)).toBe(isbn);
  });

  it("computes the check digit of twelve digits", () => {
    expect(isbn13CheckDigit("978030640615")).toBe(7);
    expect(isbn13CheckDigit("978964448012")).toBe(6);
  });

  it.each([
    ["9786001191701", "978-600-119170-1"],
    ["9789644480126", "978-964-448012-6"],
    ["9780306406157", "978-030640615-7"],
  ])("formats %s as %s", (isbn, shown) => {
    expect(formatIsbn(isbn)).toBe(shown);
  });
});

describe("publisher's price", () => {
  it.each<[bigint, number, bigint]>([
    [2_200_000n, 2500, 1_650_000n],
    [999n, 3333, 667n],
    [1_000n, 0, 1_000n],
  ])("%s at %s bp costs %s", (cover, bp, net) => {
    expect(publisherNetPrice(cover, bp)).toBe(net);
  });

  it.each<[bigint, number, string]>([
    [0n, 2500, "قیمت پشت جلد باید مثبت باشد"],
    [-5n, 2500, "قیمت پشت جلد باید مثبت باشد"],
    [1_000n, 10000, "تخفیف ناشر نامعتبر است"],
    [1_000n, -1, "تخفیف ناشر نامعتبر است"],
    [1_000n, 12.5, "تخفیف ناشر نامعتبر است"],
  ])("refuses %s at %s bp", (cover, bp, message) => {
    expect(() => publisherNetPrice(cover, bp)).toThrow(message);
  });

  it.each([
    ["25", 2500],
    ["12.5", 1250],
    ["۱۲٫۵", 1250],
    ["33.33", 3333],
    ["", 0],
    ["٪۲۰", null],
    ["25 درصد", null],
  ])("reads the discount %j as %s bp", (text, bp) => {
    expect(discountBpOf(text)).toBe(bp);
  });

  it("passes its own configuration check", () => {
    expect(KETAB_LINE).toMatchObject({ ok: true });
  });
});
