export const RATE_UNITS = ["night", "day", "hour"] as const;
export type RateUnit = (typeof RATE_UNITS)[number];
export const RATE_LABEL: Record<RateUnit, string> = { night: "شب", day: "روز", hour: "ساعت" };

export const RENTAL_STATUSES = ["reserved", "active", "returned", "cancelled", "no-show"] as const;
export type RentalStatus = (typeof RENTAL_STATUSES)[number];
export const RENTAL_LABEL: Record<RentalStatus, string> = {
  reserved: "رزرو",
  active: "تحویل داده شده / مقیم",
  returned: "بازگشت / تسویه",
  cancelled: "لغو",
  "no-show": "مراجعه نکرد",
};

/** An instant as a Date, an ISO text or milliseconds since the epoch. */
export type Instant = Date | string | number;

export interface Period {
  start: Instant;
  end: Instant;
}

export interface RentalCharge {
  units: number;
  amount: bigint;
}

export interface LateFee {
  lateUnits: number;
  fee: bigint;
}

const HOUR_MS = 3_600_000;
const DAY_MS = 86_400_000;
/** Subtracted before rounding up, so an exact number of units is not rounded to the next. */
const TOLERANCE = 1e-9;

function ms(at: Instant): number {
  return at instanceof Date ? at.getTime() : new Date(at).getTime();
}

/** The local calendar day of an instant, as a count of days since the epoch. */
function localDayNumber(at: number): number {
  const d = new Date(at);
  return Date.UTC(d.getFullYear(), d.getMonth(), d.getDate()) / DAY_MS;
}

function ceilUnits(elapsedMs: number, unitMs: number): number {
  return Math.ceil(elapsedMs / unitMs - TOLERANCE);
}

function units(start: Instant, end: Instant, unit: RateUnit): number {
  const s = ms(start);
  const e = ms(end);
  if (!(e > s)) throw new Error("پایان باید بعد از شروع باشد");
  if (unit === "night") return Math.max(1, localDayNumber(e) - localDayNumber(s));
  if (unit === "hour") return Math.max(1, ceilUnits(e - s, HOUR_MS));
  return Math.max(1, ceilUnits(e - s, DAY_MS));
}

/** Thursday and Friday nights between the start's local day and the end's. */
function weekendNights(start: Instant, end: Instant): number {
  const last = localDayNumber(ms(end));
  let count = 0;
  for (let day = localDayNumber(ms(start)); day < last; day++) {
    // Day 0 of the epoch count was a Thursday.
    const weekday = (((day + 4) % 7) + 7) % 7;
    if (weekday === 4 || weekday === 5) count++;
  }
  return count;
}

function charge(
  start: Instant,
  end: Instant,
  unit: RateUnit,
  rate: bigint,
  weekendRate?: bigint | null,
): RentalCharge {
  const n = units(start, end, unit);
  if (unit !== "night" || !weekendRate) return { units: n, amount: rate * BigInt(n) };
  const w = weekendNights(start, end);
  return { units: n, amount: rate * BigInt(n - w) + weekendRate * BigInt(w) };
}

function lateFee(
  due: Instant,
  returned: Instant,
  unit: RateUnit,
  rate: bigint,
  graceMinutes = 0,
): LateFee {
  const late = ms(returned) - ms(due) - graceMinutes * 60_000;
  if (!(late > 0) || rate <= 0n) return { lateUnits: 0, fee: 0n };
  const lateUnits = ceilUnits(late, unit === "hour" ? HOUR_MS : DAY_MS);
  return { lateUnits, fee: rate * BigInt(lateUnits) };
}

/** Half-open periods: one that ends when the other starts does not overlap it. */
function conflicts(a: Period, b: Period): boolean {
  return ms(a.start) < ms(b.end) && ms(b.start) < ms(a.end);
}

/** Rental periods, charges, late fees and overlaps. */
export const rentalEngine = {
  RATE_UNITS,
  RATE_LABEL,
  RENTAL_STATUSES,
  RENTAL_LABEL,
  units,
  weekendNights,
  charge,
  lateFee,
  conflicts,
} as const;
