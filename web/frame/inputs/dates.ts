import { formatIsoJalali, parseJalali, toPersianDigits, toUtcDateOnly, type IsoDate } from "@/framework/value";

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
