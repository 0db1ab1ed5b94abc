import { DEFAULT_REGIONAL } from "./regional";

/**
 * Days and times of the business's clock. A booked slot, a rental's hand-over
 * hour or "today" at the counter are the business's time, whatever zone the
 * device that shows them runs on: a visitor in Dubai who picks 09:30 books
 * 09:30 at the business.
 */

/** The zone a business keeps when the service names none: the regional default. */
export const BUSINESS_ZONE = DEFAULT_REGIONAL.timeZone;

// One formatter per zone, kept for the page's life (building one is costly).
const clocks = new Map<string, Intl.DateTimeFormat>();

function clock(timeZone: string): Intl.DateTimeFormat {
  let f = clocks.get(timeZone);
  if (!f) {
    try {
      f = new Intl.DateTimeFormat("en-US", {
        timeZone,
        hourCycle: "h23",
        year: "numeric",
        month: "2-digit",
        day: "2-digit",
        hour: "2-digit",
        minute: "2-digit",
        second: "2-digit",
      });
    } catch {
      // A zone the platform does not know is the regional default's.
      f = clock(BUSINESS_ZONE);
    }
    clocks.set(timeZone, f);
  }
  return f;
}

/** The wall clock of an instant in a zone, as the milliseconds of the same reading taken as UTC. */
function wallClock(at: number, timeZone: string): number {
  const parts = clock(timeZone).formatToParts(new Date(at));
  const get = (type: Intl.DateTimeFormatPartTypes) => Number(parts.find((p) => p.type === type)?.value ?? 0);
  return Date.UTC(get("year"), get("month") - 1, get("day"), get("hour") % 24, get("minute"), get("second"));
}

const pad = (n: number, width = 2) => String(n).padStart(width, "0");

/** The calendar day ("yyyy-mm-dd") of an instant (default now) on a zone's clock. */
export function dayInZone(at: Date | number = Date.now(), timeZone: string = BUSINESS_ZONE): string {
  const wall = new Date(wallClock(at instanceof Date ? at.getTime() : at, timeZone));
  return `${pad(wall.getUTCFullYear(), 4)}-${pad(wall.getUTCMonth() + 1)}-${pad(wall.getUTCDate())}`;
}

/**
 * The instant a day ("yyyy-mm-dd") and time ("HH:mm") read on a zone's clock,
 * as ISO text in UTC (seconds 00); null for no day or no valid time. A time
 * the clock skips when it springs forward is read as the same reading in the
 * zone's offset before the change.
 */
export function zonedInstant(day: string | null | undefined, time: string, timeZone: string = BUSINESS_ZONE): string | null {
  const d = /^(\d{4})-(\d{2})-(\d{2})$/.exec(day ?? "");
  const t = /^(\d{1,2}):(\d{2})$/.exec(time.trim());
  if (!d || !t || Number(t[1]) > 23 || Number(t[2]) > 59) return null;
  const reading = Date.UTC(Number(d[1]), Number(d[2]) - 1, Number(d[3]), Number(t[1]), Number(t[2]));
  if (Number.isNaN(reading)) return null;
  // The zone's offset at the reading taken as UTC, then at the first guess: two
  // steps find the instant on either side of a clock change.
  const first = reading - (wallClock(reading, timeZone) - reading);
  const second = reading - (wallClock(first, timeZone) - first);
  return new Date(wallClock(second, timeZone) === reading ? second : first).toISOString();
}

/**
 * An instant as the zone's clock reads it, for the formatters that draw a
 * date's own fields (`formatJalali`): a Date whose local day and time are the
 * zone's; null for a missing or unreadable one (drawn "—").
 */
export function zoneClockDate(value: Date | number | string | null | undefined, timeZone: string = BUSINESS_ZONE): Date | null {
  if (value === null || value === undefined || value === "") return null;
  const at = value instanceof Date ? value.getTime() : new Date(value).getTime();
  if (Number.isNaN(at)) return null;
  const wall = new Date(wallClock(at, timeZone));
  return new Date(wall.getUTCFullYear(), wall.getUTCMonth(), wall.getUTCDate(), wall.getUTCHours(), wall.getUTCMinutes(), wall.getUTCSeconds());
}
