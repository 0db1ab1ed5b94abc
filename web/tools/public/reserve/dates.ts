import { BUSINESS_ZONE, dayInZone, readTypedNumber, zonedInstant, type IsoDate } from "@/framework/value";

const pad = (n: number) => String(n).padStart(2, "0");

/** The local calendar day of a date as "yyyy-mm-dd". */
export function localIsoDate(date: Date): IsoDate {
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

function partsOf(day: IsoDate): [number, number, number] {
  const [y, m, d] = day.split("-").map(Number);
  return [y, m, d];
}

/** The day `days` whole days after `day`, counted from its local noon (safe across clock changes). */
export function shiftDay(day: IsoDate, days: number): IsoDate {
  const [y, m, d] = partsOf(day);
  return localIsoDate(new Date(y, m - 1, d + days, 12));
}

/**
 * The instant of a day and "HH:mm" time (seconds 00) on the business's clock,
 * as an ISO timestamp in UTC: a slot is the business's time, not the
 * visitor's. An unreadable day or time gives an instant that is no date.
 */
export function businessInstant(day: IsoDate, time: string): string {
  return zonedInstant(day, time, BUSINESS_ZONE) ?? "";
}

/** Today on the business's clock. */
export function businessToday(): IsoDate {
  return dayInZone(Date.now(), BUSINESS_ZONE);
}

/** The rental period: from the first day at 14:00 to the last day at 12:00, the business's time. */
export function rentalPeriod(from: IsoDate, to: IsoDate): { start: string; end: string } {
  return { start: businessInstant(from, "14:00"), end: businessInstant(to, "12:00") };
}

export const GUESTS_REFUSED = "تعداد نفرات نامعتبر است";

/**
 * The number of guests typed (Persian digits folded): empty or 0 counts as one;
 * text that is still no whole number is refused (null).
 */
export function readGuests(text: string): number | null {
  const read = readTypedNumber(text, "count");
  if (!read.ok) return null;
  if (read.value === null || read.value === 0n) return 1;
  return Number(read.value);
}
