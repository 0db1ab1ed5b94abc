import { getDate, getMonth, getYear } from "date-fns-jalali";
import { toLatinDigits, toPersianDigits } from "./digits";
import { formatJalaliPattern, JALALI_MONTHS, parseJalaliPattern } from "./jalaliPattern";

/** A calendar day written yyyy-mm-dd; a local day is held as UTC midnight of that day. */
export type IsoDate = string;

export { JALALI_MONTHS };

type DateLike = Date | number | string;

/** What a date formatter draws for a missing or unreadable date. */
export const NO_DATE = "—";

function toDate(value: DateLike): Date {
  return value instanceof Date ? value : new Date(value);
}

/** A date to draw on the device's clock: a "yyyy-mm-dd" calendar day as that local day, an instant as it is. */
function dayOrInstant(value: DateLike): Date {
  return typeof value === "string" && ISO_DAY.test(value) ? utcToLocalDate(value) : toDate(value);
}

/**
 * The Jalali text of an instant by the pattern (see jalaliPattern.ts), in Persian
 * digits unless `persian` is false. A calendar day written "yyyy-mm-dd" is that
 * day wherever the device is (not the instant of its UTC midnight, a day early
 * west of UTC). A missing or unreadable date ("", null, text that is no date)
 * is drawn "—": one bad field never takes a page down.
 */
export function formatJalali(value: DateLike | null | undefined, pattern = "yyyy/MM/dd", persian = true): string {
  if (value === null || value === undefined || value === "") return NO_DATE;
  const d = dayOrInstant(value);
  if (Number.isNaN(d.getTime())) return NO_DATE;
  const text = formatJalaliPattern(d, pattern);
  return persian ? toPersianDigits(text) : text;
}

/** Reads Jalali text by the pattern; fields it lacks come from 1 January 2000, local time. */
export function parseJalali(text: string, pattern = "yyyy/MM/dd"): Date {
  const s = toLatinDigits(String(text ?? "").trim()).replace(/-/g, "/");
  const d = parseJalaliPattern(s, pattern, new Date(2000, 0, 1));
  if (Number.isNaN(d.getTime())) throw new RangeError("تاریخ شمسی نامعتبر: " + text);
  return d;
}

const ISO_DAY = /^(\d{4})-(\d{2})-(\d{2})$/;

function utcMidnight(y: number, m: number, d: number): Date {
  const out = new Date(0);
  out.setUTCFullYear(y, m, d);
  out.setUTCHours(0, 0, 0, 0);
  return out;
}

/** The instant of UTC midnight of the local day of `value`; "yyyy-mm-dd" is taken as that day itself. */
export function toUtcDateOnly(value: DateLike): Date {
  if (typeof value === "string") {
    const m = ISO_DAY.exec(value);
    if (m) return utcMidnight(Number(m[1]), Number(m[2]) - 1, Number(m[3]));
  }
  const d = toDate(value);
  if (Number.isNaN(d.getTime())) return new Date(NaN);
  return utcMidnight(d.getFullYear(), d.getMonth(), d.getDate());
}

/** Local midnight of the UTC day of `value` (the inverse of `toUtcDateOnly`). */
export function utcToLocalDate(value: DateLike): Date {
  const d = toDate(value);
  if (Number.isNaN(d.getTime())) return new Date(NaN);
  const out = new Date(0);
  out.setFullYear(d.getUTCFullYear(), d.getUTCMonth(), d.getUTCDate());
  out.setHours(0, 0, 0, 0);
  return out;
}

/** The Jalali text of an `IsoDate` (or an instant's UTC day) read as that local day. */
export function formatIsoJalali(value: IsoDate | Date | null | undefined, pattern = "yyyy/MM/dd", persian = true): string {
  if (value === null || value === undefined || value === "") return NO_DATE;
  return formatJalali(utcToLocalDate(value), pattern, persian);
}

/** The Jalali year, month (1 to 12) and day of an instant, or of a "yyyy-mm-dd" calendar day. */
export function jalaliParts(value: DateLike): { year: number; month: number; day: number } {
  const d = dayOrInstant(value);
  return { year: getYear(d), month: getMonth(d) + 1, day: getDate(d) };
}

/** The Jalali year of an instant. */
export function jalaliYear(value: DateLike): number {
  return getYear(dayOrInstant(value));
}

/** The Jalali quarter 1 to 4 of an instant (months 1 to 3 are quarter 1). */
export function jalaliQuarter(value: DateLike): number {
  return Math.floor(getMonth(dayOrInstant(value)) / 3) + 1;
}

/** Today's Jalali year and month. */
export function currentJalaliMonth(): { year: number; month: number } {
  const { year, month } = jalaliParts(new Date());
  return { year, month };
}

/** A Jalali year and month (1 to 12). */
export interface JalaliMonth {
  year: number;
  month: number;
}

/** The month `n` months after (before, when negative) the given one; month 0 is month 12 of the year before. */
export function shiftJalaliMonth({ year, month }: JalaliMonth, n: number): JalaliMonth {
  const index = year * 12 + (month - 1) + n;
  const y = Math.floor(index / 12);
  return { year: y, month: index - y * 12 + 1 };
}

/** A Jalali month as "YYYY-MM" in Latin digits ("1403-02"), the form the service takes. */
export function jalaliMonthText({ year, month }: JalaliMonth): string {
  return `${String(year).padStart(4, "0")}-${String(month).padStart(2, "0")}`;
}
