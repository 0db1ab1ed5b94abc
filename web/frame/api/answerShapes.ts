import { z } from "zod";
import { SERVICE_RIAL_PATTERN } from "@/framework/value/money";

// Members of service answers that recur across pages, written as the service
// sends them. Each one refuses what the page could not use: a money amount
// that is not decimal digits, a date that does not parse.

/** A `RialAmount` as text: decimal digits (no more than any real amount has, 40), with a minus sign when negative. */
export const rialText = z.string().regex(SERVICE_RIAL_PATTERN, "not a rial amount");

/** A `Quantity` as text: decimal digits with an optional fraction after ".". */
export const quantityText = z.string().regex(/^-?\d+(\.\d+)?$/, "not a quantity");

const ISO_DAY = /^(\d{4})-(\d{2})-(\d{2})/;

function isCalendarDay(text: string): boolean {
  const m = ISO_DAY.exec(text);
  if (!m) return false;
  const [y, mo, d] = [Number(m[1]), Number(m[2]), Number(m[3])];
  const date = new Date(Date.UTC(y, mo - 1, d));
  return date.getUTCFullYear() === y && date.getUTCMonth() === mo - 1 && date.getUTCDate() === d;
}

/** An `IsoDate` ("yyyy-mm-dd") that names a real calendar day. */
export const isoDayText = z.string().refine((s) => s.length === 10 && isCalendarDay(s), "not a date");

/** An `IsoTimestamp` (or any date text the platform reads) that parses to an instant. */
export const instantText = z.string().refine((s) => s !== "" && !Number.isNaN(new Date(s).getTime()), "not a timestamp");

/** An `IsoDate` or a timestamp: text that begins with a real "yyyy-mm-dd" day and parses. */
export const datedText = z.string().refine((s) => isCalendarDay(s) && !Number.isNaN(new Date(s).getTime()), "not a date");

/** A record's number or code as the service may write it: text or a whole number. */
export const numberOrText = z.union([z.string(), z.number()]);
