import { formatIsoJalali, parseJalali, toLatinDigits, toPersianDigits, toUtcDateOnly, type IsoDate } from "@/framework/value";

const DAY_MS = 24 * 60 * 60 * 1000;

function isoOf(d: Date): IsoDate {
  return toUtcDateOnly(d).toISOString().slice(0, 10);
}

/** Today on the device's clock. */
export function todayIso(): IsoDate {
  return isoOf(new Date());
}

/** The day of the instant n × 24 hours from now (n may be negative). */
export function isoDaysFromToday(n: number): IsoDate {
  return isoOf(new Date(Date.now() + n * DAY_MS));
}

/** The first day of the current (Gregorian) month of the device clock. */
export function monthStartIso(): IsoDate {
  const now = new Date();
  return isoOf(new Date(now.getFullYear(), now.getMonth(), 1));
}

/** "yyyy/MM/dd" in Latin digits of an `IsoDate` (of a longer ISO text the first ten characters); "" for none. */
export function isoToJalali(iso?: string | null): string {
  if (!iso) return "";
  const day = iso.slice(0, 10);
  if (!/^\d{4}-\d{2}-\d{2}$/.test(day) || Number.isNaN(new Date(day).getTime())) return "";
  return formatIsoJalali(day, "yyyy/MM/dd", false);
}

/** The Jalali "yyyy/MM/dd" of a day as the pages show it, in Persian digits; "" for none. */
export function jalaliText(iso?: string | null): string {
  return toPersianDigits(isoToJalali(iso));
}

/** The `IsoDate` of Jalali text "yyyy/MM/dd" (Persian digits and "-" accepted); null when it is no date. */
export function jalaliToIso(text: string | null | undefined): IsoDate | null {
  if (!text) return null;
  try {
    return isoOf(parseJalali(text, "yyyy/MM/dd"));
  } catch {
    return null;
  }
}

function localDate(day: IsoDate | null | undefined, hours: number, minutes: number): Date | null {
  if (!day) return null;
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(day);
  if (!m) return null;
  const d = new Date(2000, 0, 1, hours, minutes, 0, 0);
  d.setFullYear(Number(m[1]), Number(m[2]) - 1, Number(m[3]));
  return d;
}

/** The instant of 12:00 local time on the given day, as ISO text; null for no day. */
export function localNoonTimestamp(day: IsoDate | null | undefined): string | null {
  return localDate(day, 12, 0)?.toISOString() ?? null;
}

/** The instant of the local time "HH:mm" on the given day, as ISO text; null for no day or no valid time. */
export function localTimeTimestamp(day: IsoDate | null | undefined, time: string): string | null {
  const m = /^(\d{1,2}):(\d{2})$/.exec(toLatinDigits(time.trim()));
  if (!m || Number(m[1]) > 23 || Number(m[2]) > 59) return null;
  return localDate(day, Number(m[1]), Number(m[2]))?.toISOString() ?? null;
}

/** The local day as the instants of its start and of the next day's start, as ISO texts; null for no day. */
export function localMidnightRange(day: IsoDate | null | undefined): { from: string; to: string } | null {
  const start = localDate(day, 0, 0);
  if (!start) return null;
  const end = new Date(start);
  end.setDate(end.getDate() + 1);
  return { from: start.toISOString(), to: end.toISOString() };
}

/** The day `n` calendar days after `day` (n may be negative), counted at local noon so clock changes do not shift it. */
export function addDaysAtNoon(day: IsoDate, n: number): IsoDate {
  const d = localDate(day, 12, 0);
  if (!d) return day;
  d.setDate(d.getDate() + n);
  return `${String(d.getFullYear()).padStart(4, "0")}-${String(d.getMonth() + 1).padStart(2, "0")}-${String(d.getDate()).padStart(2, "0")}`;
}
