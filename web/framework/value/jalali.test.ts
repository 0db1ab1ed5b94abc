// @vitest-environment node
import { afterAll, describe, expect, it } from "vitest";
import {
  formatDateIntl,
  formatIsoJalali,
  formatJalali,
  jalaliParts,
  jalaliQuarter,
  jalaliYear,
  JALALI_MONTHS,
  normalizeRegional,
  parseJalali,
  toUtcDateOnly,
  utcToLocalDate,
} from "./index";

const originalTz = process.env.TZ;
afterAll(() => {
  process.env.TZ = originalTz;
});

/** Runs `fn` with the process's local time zone set to `tz`. */
function inZone(tz: string, fn: () => void) {
  const before = process.env.TZ;
  process.env.TZ = tz;
  try {
    fn();
  } finally {
    process.env.TZ = before;
  }
}

const ZONES = ["Asia/Tehran", "UTC", "America/Los_Angeles", "Pacific/Kiritimati"];

describe("Jalali formatting and parsing", () => {
  it("formats in the Jalali calendar with Persian digits by default", () => {
    inZone("Asia/Tehran", () => {
      const d = new Date(2024, 2, 20, 14, 5);
      expect(formatJalali(d)).toBe("۱۴۰۳/۰۱/۰۱");
      expect(formatJalali(d, "yyyy/MM/dd HH:mm", false)).toBe("1403/01/01 14:05");
      expect(formatJalali(d, "d MMMM")).toBe("۱ فروردین");
      expect(formatJalali(d, "EEEE d MMMM yyyy")).toBe("چهارشنبه ۱ فروردین ۱۴۰۳");
    });
  });

  it.each(ZONES)("draws a calendar day (yyyy-mm-dd) as that day in %s, an instant on the device's clock", (zone) => {
    inZone(zone, () => {
      expect(formatJalali("2025-03-10")).toBe("۱۴۰۳/۱۲/۲۰");
      expect(formatJalali("2024-03-20", "EEEE d MMMM yyyy")).toBe("چهارشنبه ۱ فروردین ۱۴۰۳");
      expect(jalaliParts("2025-03-21")).toEqual({ year: 1404, month: 1, day: 1 });
      expect([jalaliYear("2025-03-21"), jalaliQuarter("2025-03-21")]).toEqual([1404, 1]);
      const instant = "2025-03-09T22:00:00Z";
      expect(formatJalali(instant)).toBe(formatJalali(new Date(instant)));
    });
  });

  it("names the months as the kit lists them", () => {
    inZone("Asia/Tehran", () => {
      for (let m = 1; m <= 12; m++) {
        const d = parseJalali(`1403/${String(m).padStart(2, "0")}/10`);
        expect(formatJalali(d, "MMMM")).toBe(JALALI_MONTHS[m - 1]);
      }
    });
  });

  it("reads Persian digits and hyphens, and round-trips every day of two years", () => {
    inZone("America/Los_Angeles", () => {
      expect(parseJalali(" ۱۴۰۳-۰۱-۰۱ ").getTime()).toBe(new Date(2024, 2, 20).getTime());
      expect(parseJalali("1403/02/31").getTime()).toBe(new Date(2024, 4, 20).getTime());
      const start = new Date(2024, 0, 1);
      for (let i = 0; i < 731; i++) {
        const d = new Date(start.getFullYear(), start.getMonth(), start.getDate() + i);
        expect(parseJalali(formatJalali(d)).getTime()).toBe(d.getTime());
      }
    });
  });

  it("takes missing fields from 1 January 2000", () => {
    inZone("Asia/Tehran", () => {
      // 1 January 2000 falls in the Jalali year 1378.
      expect(formatJalali(parseJalali("01/15", "MM/dd"), "yyyy/MM/dd", false)).toBe("1378/01/15");
    });
  });

  it.each(["1403/13/01", "1402/12/30", "1403/00/10", "abc", "", "1403/1"])("refuses %j", (text) => {
    expect(() => parseJalali(text)).toThrow(new RangeError("تاریخ شمسی نامعتبر: " + text));
  });

  it("accepts the leap day of a leap year", () => {
    expect(formatJalali(parseJalali("1403/12/30"), "yyyy/MM/dd", false)).toBe("1403/12/30");
  });

  it("gives the Jalali parts, year and quarter", () => {
    inZone("Asia/Tehran", () => {
      expect(jalaliParts(new Date(2024, 2, 20))).toEqual({ year: 1403, month: 1, day: 1 });
      expect(jalaliYear(new Date(2024, 2, 19))).toBe(1402);
      expect(jalaliQuarter(parseJalali("1403/03/31"))).toBe(1);
      expect(jalaliQuarter(parseJalali("1403/04/01"))).toBe(2);
      expect(jalaliQuarter(parseJalali("1403/09/30"))).toBe(3);
      expect(jalaliQuarter(parseJalali("1403/12/01"))).toBe(4);
    });
  });
});

describe("date-only instants", () => {
  it.each(ZONES)("in %s an ISO day and a late local instant both give UTC midnight of that day", (tz) => {
    inZone(tz, () => {
      expect(toUtcDateOnly("2024-03-20").toISOString()).toBe("2024-03-20T00:00:00.000Z");
      expect(toUtcDateOnly(new Date(2024, 2, 20, 23, 30)).toISOString()).toBe("2024-03-20T00:00:00.000Z");
      expect(toUtcDateOnly(new Date(2024, 2, 20, 0, 5).getTime()).toISOString()).toBe("2024-03-20T00:00:00.000Z");
    });
  });

  it.each(ZONES)("in %s the local day and the ISO day round-trip", (tz) => {
    inZone(tz, () => {
      const local = utcToLocalDate("2024-03-20");
      expect([local.getFullYear(), local.getMonth(), local.getDate(), local.getHours()]).toEqual([2024, 2, 20, 0]);
      expect(toUtcDateOnly(local).toISOString().slice(0, 10)).toBe("2024-03-20");
      expect(formatIsoJalali("2024-03-20")).toBe("۱۴۰۳/۰۱/۰۱");
      expect(formatIsoJalali("2024-03-20T00:00:00.000Z", "MM/dd", false)).toBe("01/01");
    });
  });
});

describe("regional settings", () => {
  it.each<[unknown, ReturnType<typeof normalizeRegional>]>([
    [{ locale: "de" }, { locale: "fa", calendar: "jalali", timeZone: "Asia/Tehran" }],
    [null, { locale: "fa", calendar: "jalali", timeZone: "Asia/Tehran" }],
    [{ locale: "toString", calendar: "constructor", timeZone: "" }, { locale: "fa", calendar: "jalali", timeZone: "Asia/Tehran" }],
    [{ locale: "en", calendar: "gregorian", timeZone: "UTC" }, { locale: "en", calendar: "gregorian", timeZone: "UTC" }],
    [{ locale: "ar", calendar: "hijri", timeZone: 5 }, { locale: "ar", calendar: "hijri", timeZone: "Asia/Tehran" }],
  ])("normalizeRegional(%j)", (input, out) => {
    expect(normalizeRegional(input)).toEqual(out);
  });

  it("formats in the settings' locale, calendar and time zone", () => {
    // 22:00 UTC on 19 March is already 20 March in Tehran.
    const at = new Date("2024-03-19T22:00:00Z");
    expect(formatDateIntl(at, { locale: "en", calendar: "gregorian", timeZone: "Asia/Tehran" })).toBe("March 20, 2024");
    expect(formatDateIntl(at, { locale: "en", calendar: "gregorian", timeZone: "UTC" }, "short")).toBe("3/19/24");
    expect(formatDateIntl(at, { locale: "en", calendar: "gregorian", timeZone: "UTC" }, "datetime")).toMatch(
      /^Mar 19, 2024,? 10:00\s?PM$/,
    );
    const fa = formatDateIntl(at);
    expect(fa).toContain("۱۴۰۳");
    expect(fa).toContain("فروردین");
  });
});

describe("dates that are not dates", () => {
  // A record whose date field is missing or garbled must not take the page down.
  const NOT_DATES: unknown[] = [undefined, null, "", "not a date", "2026-13-45", Number.NaN, new Date(Number.NaN)];

  it.each(NOT_DATES)("draws %j as a dash in every formatter", (value) => {
    const v = value as string;
    expect(formatJalali(v)).toBe("—");
    expect(formatJalali(v, "MM/dd HH:mm", false)).toBe("—");
    expect(formatIsoJalali(v)).toBe("—");
    expect(formatDateIntl(v)).toBe("—");
    expect(formatDateIntl(v, { locale: "en", calendar: "gregorian", timeZone: "UTC" }, "datetime")).toBe("—");
  });

  it("still draws a real date beside them", () => {
    inZone("Asia/Tehran", () => {
      expect(formatJalali("2024-03-20T10:00:00Z", "yyyy/MM/dd")).toBe("۱۴۰۳/۰۱/۰۱");
      expect(formatIsoJalali("2024-03-20")).toBe("۱۴۰۳/۰۱/۰۱");
      expect(formatJalali(0, "yyyy", false)).toBe("1348");
    });
  });
});
