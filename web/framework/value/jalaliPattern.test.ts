import { format, newDate, parse } from "date-fns-jalali";
import { afterAll, describe, expect, it } from "vitest";
import { formatJalaliPattern, parseJalaliPattern } from "./jalaliPattern";

// The kit's own pattern reader must draw and read exactly what the date
// library's full formatter and parser do, over the patterns pages use.

const originalTz = process.env.TZ;
afterAll(() => {
  process.env.TZ = originalTz;
});

const ZONES = ["Asia/Tehran", "UTC", "America/Los_Angeles"];

function inZone(tz: string, fn: () => void) {
  const before = process.env.TZ;
  process.env.TZ = tz;
  try {
    fn();
  } finally {
    process.env.TZ = before;
  }
}

const PATTERNS = [
  "yyyy/MM/dd",
  "yyyy/MM/dd HH:mm",
  "yyyy/MM/dd HH:mm:ss",
  "MM/dd",
  "MM/dd HH:mm",
  "MM/dd HH:mm:ss",
  "HH:mm",
  "HH:mm d MMMM",
  "d MMMM",
  "d MMMM HH:mm",
  "d MMMM yyyy",
  "d MMMM yyyy HH:mm",
  "d MMMM yyyy HH:mm:ss",
  "d MMM",
  "d MMM HH:mm",
  "d MMM yyyy",
  "MMMM",
  "yyyy",
  "EEE d",
  "EEEE d MMMM",
  "EEEE d MMMM yyyy",
  "EEEE d MMMM HH:mm",
  "EEEE d MMMM yyyy ساعت HH:mm",
  "EEEE yyyy/MM/dd",
  "EEEE MM/dd HH:mm",
  // Rarer widths and forms the reader also knows.
  "y yy yyy yyyyy M d H m s",
  "E EE EEEEE EEEEEE MMMMM",
  "yyyy 'سال' MM '''' ''",
  "yyyy-MM-dd'T'HH:mm",
];

/** Jalali y/m/d (month 1 to 12) with a time, built through the library's calendar. */
const at = (y: number, m: number, d: number, h = 0, min = 0, s = 0) => newDate(y, m - 1, d, h, min, s);

const DATES = [
  at(1403, 1, 1), // Farvardin 1, a leap year
  at(1403, 6, 31, 23, 59, 59),
  at(1403, 7, 1, 9, 5, 7),
  at(1403, 12, 30, 12, 0, 0), // Esfand 30 of a leap year
  at(1404, 1, 1, 0, 0, 1),
  at(1402, 12, 29, 18, 30),
  at(1399, 12, 30, 7, 45), // leap year 1399
  at(1400, 1, 1),
  at(1378, 10, 11),
  at(1348, 10, 11, 3, 30),
  at(1420, 11, 30, 13, 13, 13),
  ...Array.from({ length: 12 }, (_, i) => at(1401, i + 1, i < 6 ? 31 : i < 11 ? 30 : 29, i, i * 5)),
];

describe("formatting by pattern", () => {
  it.each(ZONES)("draws every pattern as the date library does, in %s", (tz) => {
    inZone(tz, () => {
      for (const pattern of PATTERNS) {
        for (const d of DATES) {
          expect([pattern, formatJalaliPattern(d, pattern)]).toEqual([pattern, format(d, pattern)]);
        }
      }
    });
  });

  it("refuses an invalid date and a token it does not know", () => {
    expect(() => formatJalaliPattern(new Date(NaN), "yyyy")).toThrow(RangeError);
    expect(() => formatJalaliPattern(at(1403, 1, 1), "yyyy Q")).toThrow(RangeError);
    expect(() => formatJalaliPattern(at(1403, 1, 1), "do")).toThrow(RangeError);
  });
});

describe("reading by pattern", () => {
  const CASES: [string, string][] = [
    ["yyyy/MM/dd", "1403/12/30"],
    ["yyyy/MM/dd", "1399/12/30"],
    ["yyyy/MM/dd", "1402/12/30"],
    ["yyyy/MM/dd", "1400/12/30"],
    ["yyyy/MM/dd", "1402/12/29"],
    ["yyyy/MM/dd", "1403/01/01"],
    ["yyyy/MM/dd", "1403/06/31"],
    ["yyyy/MM/dd", "1403/07/31"],
    ["yyyy/MM/dd", "1403/11/30"],
    ["yyyy/MM/dd", "1403/13/01"],
    ["yyyy/MM/dd", "1403/00/10"],
    ["yyyy/MM/dd", "1403/01/00"],
    ["yyyy/MM/dd", "1403/1/5"],
    ["yyyy/MM/dd", "1403/1"],
    ["yyyy/MM/dd", "1403/001/01"],
    ["yyyy/MM/dd", "12345/01/01"],
    ["yyyy/MM/dd", "0000/01/01"],
    ["yyyy/MM/dd", "1403/01/01  "],
    ["yyyy/MM/dd", " 1403/01/01"],
    ["yyyy/MM/dd", "1403/01/01x"],
    ["yyyy/MM/dd", "1403-01-01"],
    ["yyyy/MM/dd", "abc"],
    ["yyyy/MM/dd", ""],
    ["yyyy/M/d", "1403/12/5"],
    ["yyyy/M/d", "1403/13/5"],
    ["d/M/yyyy", "31/7/1403"],
    ["MM/dd", "01/15"],
    ["MM/dd", "12/30"],
    ["yyyy", "1403"],
    ["yyyy/MM", "1403/12"],
    ["yyyy/MM/dd HH:mm", "1403/12/30 23:59"],
    ["yyyy/MM/dd HH:mm", "1403/12/30 24:00"],
    ["yyyy/MM/dd HH:mm", "1403/12/30 7:5"],
    ["yyyy/MM/dd HH:mm:ss", "1403/01/01 00:00:60"],
    ["yyyy/MM/dd HH:mm:ss", "1403/01/01 12:34:56"],
    ["H:m", "9:7"],
    ["HH:mm", "13:45"],
    ["yyyy 'سال' MM", "1403 سال 02"],
  ];

  it.each(ZONES)("reads every case as the date library does, in %s", (tz) => {
    inZone(tz, () => {
      const reference = new Date(2000, 0, 1, 10, 20, 30, 400);
      for (const [pattern, text] of CASES) {
        const ours = parseJalaliPattern(text, pattern, reference).getTime();
        const theirs = parse(text, pattern, reference).getTime();
        expect([pattern, text, ours]).toEqual([pattern, text, theirs]);
      }
    });
  });

  it("round-trips every day of two years through the day pattern", () => {
    inZone("America/Los_Angeles", () => {
      for (let i = 0; i < 731; i++) {
        const d = new Date(2024, 0, 1 + i);
        expect(parseJalaliPattern(formatJalaliPattern(d, "yyyy/MM/dd"), "yyyy/MM/dd", new Date(2000, 0, 1)).getTime()).toBe(d.getTime());
      }
    });
  });
});
