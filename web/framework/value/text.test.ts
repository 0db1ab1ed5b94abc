// @vitest-environment node
import { describe, expect, it } from "vitest";
import { groupByFour, isValidNationalId, typedDigits, joinParts, matchesSearch, normalizeSearch, numberToWords, toLatinDigits, toPersianDecimal, toPersianDigits, uuidv7 } from "./index";

describe("digits", () => {
  it.each([
    ["-1,234.50", "-۱٬۲۳۴٫۵۰"],
    [1403, "۱۴۰۳"],
    [12.5, "۱۲٫۵"],
    ["۹۵٫۵ کیلو", "۹۵٫۵ کیلو"],
    ["13,625,000 ریال", "۱۳٬۶۲۵٬۰۰۰ ریال"],
    // Only marks between digits change, and a "," only before a group of three.
    ["1,2 و 3.", "۱,۲ و ۳."],
    ["12,5000", "۱۲,۵۰۰۰"],
    ["1403/05/01، 12:30", "۱۴۰۳/۰۵/۰۱، ۱۲:۳۰"],
    ["v.2", "v.۲"],
    // A missing value is a dash, never "undefined", "null" or "NaN".
    [undefined, "—"],
    [null, "—"],
    [Number.NaN, "—"],
    ["", ""],
  ])("writes %j in Persian digits and marks as %j", (value, shown) => {
    expect(toPersianDigits(value)).toBe(shown);
  });

  it("reads Persian and Arabic-Indic digits as Latin and keeps the decimal sign", () => {
    expect(toLatinDigits("۱۲۳٫٤٥٦ abc")).toBe("123٫456 abc");
  });

  it.each([
    ["۶۰۳۷-٩٩ 11", "60379911"],
    ["IR ۱۲ ab", "12"],
    ["", ""],
  ])("keeps the digits of a typed %j as %j", (typed, digits) => {
    expect(typedDigits(typed)).toBe(digits);
  });
});

describe("normalizeSearch", () => {
  it.each([
    ["\u0643تاب\u200cهای  نو", "کتاب\u200cهای نو"],
    ["A-B_C.D/E", "a b c d e"],
    ["علي  \t رضائي", "علی رضائی"],
    ["مؤسسه\u0640ی  كشاورزي", "موسسهی کشاورزی"],
    ["ة ۀ أ إ ٱ", "ه ه ا ا ا"],
    ["کِتاب\u200b\u200d\ufeff", "کتاب"],
    ["می \u200c\u200c خواهم", "می\u200cخواهم"],
    ["\u200cنو\u200c", "نو"],
    ["  شماره ۱۲۳\\۴ ", "شماره 123 4"],
  ])("%j → %j", (text, key) => {
    expect(normalizeSearch(text)).toBe(key);
  });

  it("matches a record holding every word of the query", () => {
    const key = normalizeSearch("كتاب‌های نو ۱۴۰۳");
    expect(matchesSearch(key, "نو کتاب")).toBe(true);
    expect(matchesSearch(key, "1403")).toBe(true);
    expect(matchesSearch(key, "کتاب کهنه")).toBe(false);
    expect(matchesSearch(key, "  ")).toBe(true);
  });

  it("finds a word written with a half-space when the query leaves it out, and the other way round", () => {
    const key = normalizeSearch("ثبت\u200cنام مسافران و چک\u200cها");
    expect(matchesSearch(key, "ثبتنام")).toBe(true);
    expect(matchesSearch(key, "چكها")).toBe(true);
    expect(matchesSearch(normalizeSearch("ثبتنام"), "ثبت\u200cنام")).toBe(true);
    expect(matchesSearch(key, "ثبتنامی")).toBe(false);
    // A space typed where the half-space is finds it too.
    expect(matchesSearch(key, "چک ها")).toBe(true);
  });

  it.each([
    ["تور کیش", "رکی"],
    ["ثبت‌نام مسافران", "نامم"],
    ["برنامه سفر", "مهسف"],
    ["انتقال اطلاعات از نرم‌افزار قبلی", "لاعاتاز"],
  ])("never runs a word on across a space: %j does not hold %j", (text, query) => {
    expect(matchesSearch(normalizeSearch(text), query)).toBe(false);
  });
});

describe("numberToWords", () => {
  it.each<[number | string | bigint, string]>([
    [0, "صفر"],
    [21, "بیست و یک"],
    [110, "صد و ده"],
    [1000, "یک هزار"],
    [1234, "یک هزار و دویست و سی و چهار"],
    [2000000, "دو میلیون"],
    [-5, "منفی پنج"],
    [1500, "یک هزار و پانصد"],
    [1001001, "یک میلیون و یک هزار و یک"],
    [919, "نهصد و نوزده"],
    ["۱۲", "دوازده"],
    [10n ** 18n, "یک کوینتیلیون"],
    [10n ** 21n - 1n, "نهصد و نود و نه کوینتیلیون و نهصد و نود و نه کوادریلیون و نهصد و نود و نه تریلیون و نهصد و نود و نه میلیارد و نهصد و نود و نه میلیون و نهصد و نود و نه هزار و نهصد و نود و نه"],
  ])("%s", (n, words) => {
    expect(numberToWords(n)).toBe(words);
  });

  // It labels an amount shown beside it, so it never throws: past the scale
  // words the amount stays in digits, and a value that is no whole number
  // comes back as it was, in Persian digits.
  it.each<[number | string | bigint, string]>([
    [10n ** 21n, "۱٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰"],
    [-(10n ** 24n), "-۱٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰"],
    ["123456789012345678901234567890", "۱۲۳٬۴۵۶٬۷۸۹٬۰۱۲٬۳۴۵٬۶۷۸٬۹۰۱٬۲۳۴٬۵۶۷٬۸۹۰"],
    ["12.5", "۱۲٫۵"],
    ["abc", "abc"],
    [1.5, "۱٫۵"],
  ])("%s is given without words as %s", (n, text) => {
    expect(numberToWords(n)).toBe(text);
  });
});

describe("isValidNationalId", () => {
  it.each([
    ["0499370899", true],
    ["۰۴۹۹-۳۷۰۸۹۹", true],
    ["049 937 0899", true],
    ["0013542419", true],
    ["0499370898", false],
    ["1111111111", false],
    ["0000000000", false],
    ["049937089", false],
    ["04993708990", false],
    ["04993708a9", false],
    ["", false],
  ])("%j → %s", (id, ok) => {
    expect(isValidNationalId(id)).toBe(ok);
  });
});

describe("uuidv7", () => {
  it("has the version-7 shape and carries its time", () => {
    for (let i = 0; i < 50; i++) {
      const id = uuidv7();
      expect(id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-7[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
      const hex = id.replace(/-/g, "");
      expect(hex[12]).toBe("7");
      expect("89ab").toContain(hex[16]);
    }
    expect(uuidv7(0x0123456789ab).replace(/-/g, "").slice(0, 12)).toBe("0123456789ab");
  });

  it("sorts a later millisecond after an earlier one", () => {
    const t = 1_700_000_000_000;
    for (let i = 0; i < 20; i++) {
      expect(uuidv7(t + 1) > uuidv7(t)).toBe(true);
    }
    expect(uuidv7(t + 256) > uuidv7(t + 255)).toBe(true);
  });
});

describe("separators", () => {
  it("joins the parts of a line with the Persian comma, leaving out empty ones", () => {
    expect(joinParts(["۲ بزرگسال", "۱ کودک", null, "", false, undefined, "جمع ۴۹۰٬۰۰۰"])).toBe("۲ بزرگسال، ۱ کودک، جمع ۴۹۰٬۰۰۰");
    expect(joinParts([null, ""])).toBe("");
  });

  it.each([
    ["21.7", "۲۱٫۷"],
    [-0.5, "-۰٫۵"],
    [12, "۱۲"],
    ["1,234.05", "۱٬۲۳۴٫۰۵"],
    ["نسخه 2.", "نسخه ۲."],
  ])("writes %s with the Persian decimal sign as %s", (value, text) => {
    expect(toPersianDecimal(value)).toBe(text);
  });
});

describe("groupByFour", () => {
  it.each([
    ["1234567890123456", "-", "1234-5678-9012-3456"],
    ["12345678901234", " ", "1234 5678 9012 34"],
    ["", "-", ""],
  ])("%s with %j", (digits, sep, out) => {
    expect(groupByFour(digits, sep)).toBe(out);
  });
});
