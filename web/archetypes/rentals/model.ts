import { rentalEngine, type RateUnit, type RentalStatus } from "@/framework/engines";
import { localNoonTimestamp, localTimeTimestamp } from "@/frame/inputs";
import { serviceRialOrZero, type IsoDate } from "@/framework/value";

/** An amount as the service sends it: decimal text of whole rials. */
type Amount = string;
import type { EntityId } from "@/shared/vocabulary";

export type UnitKind = "room" | "car" | "equipment" | "hall";

export const UNIT_KIND_LABEL: Record<UnitKind, string> = {
  room: "اتاق/سوئیت",
  car: "خودرو",
  equipment: "تجهیزات",
  hall: "سالن",
};

export interface RentalUnit {
  id: EntityId;
  name: string;
  kind: UnitKind;
  rateUnit: RateUnit;
  rate: Amount;
  weekendRate: Amount | null;
  penaltyRate: Amount;
  graceMin: number;
  deposit: Amount;
  capacity: number | null;
  online: boolean;
}

export interface BusyInterval {
  start: string;
  end: string;
  number: string;
  customerName: string;
  status: RentalStatus;
}

export interface UnitCalendar {
  id: EntityId;
  name: string;
  busy: BusyInterval[];
}

export interface Rental {
  id: EntityId;
  number: string;
  source: string;
  unitId: EntityId;
  unit: string;
  personId: EntityId | null;
  customerName: string;
  startsAt: string;
  endsAt: string;
  amount: Amount;
  deposit: Amount;
  status: RentalStatus;
}

export const RENTAL_UNITS_KEY = ["rental-units"] as const;
export const RENTAL_CAL_KEY = "rental-cal";
export const RENTALS_KEY = "rentals";
/** What a reservation, hand-over, return or cancellation makes stale. */
export const RENTAL_WRITE_KEYS = [[RENTALS_KEY], [RENTAL_CAL_KEY]];
/** What storing a unit makes stale. */
export const UNIT_WRITE_KEYS = [[...RENTAL_UNITS_KEY], [RENTAL_CAL_KEY]];

const HOUR_MS = 3_600_000;

/** An amount from the service; text that is no whole number reads as 0. */
export const amountOf: (value: bigint | string | number | null | undefined) => bigint = serviceRialOrZero;

/** The local date of an instant. */
export function localDayOf(at: string | Date): IsoDate {
  const d = at instanceof Date ? at : new Date(at);
  return `${String(d.getFullYear()).padStart(4, "0")}-${String(d.getMonth() + 1).padStart(2, "0")}-${String(d.getDate()).padStart(2, "0")}`;
}

/**
 * The interval that occupies a day's cell: the first one that starts by the
 * day's following midnight (noon + 12 hours) and ends after its noon. A stay
 * ending at noon leaves its departure day free.
 */
export function occupantOf(busy: readonly BusyInterval[], day: IsoDate): BusyInterval | null {
  const noonText = localNoonTimestamp(day);
  if (!noonText) return null;
  const noon = new Date(noonText).getTime();
  return (
    busy.find((b) => new Date(b.start).getTime() <= noon + 12 * HOUR_MS && new Date(b.end).getTime() > noon) ?? null
  );
}

export type ChargePreview = { ok: true; units: number; amount: bigint } | { ok: false };

/** The price of a stay by the unit's rates; any refusal of the engine (or an unreadable time) is no preview. */
export function previewCharge(
  unit: RentalUnit | undefined,
  startDay: IsoDate | null,
  startTime: string,
  endDay: IsoDate | null,
  endTime: string,
): ChargePreview {
  if (!unit) return { ok: false };
  const start = localTimeTimestamp(startDay, startTime);
  const end = localTimeTimestamp(endDay, endTime);
  if (!start || !end) return { ok: false };
  try {
    const weekend = unit.weekendRate === null ? null : amountOf(unit.weekendRate);
    const { units, amount } = rentalEngine.charge(start, end, unit.rateUnit, amountOf(unit.rate), weekend);
    return { ok: true, units, amount };
  } catch {
    return { ok: false };
  }
}

export interface ReturnFigures {
  lateUnits: number;
  fee: bigint;
  total: bigint;
  /** Above 0: to receive; below 0: deposit to give back. */
  due: bigint;
}

/** The balance of a return at `now`: rent + late fee + damages − the deposit received. */
export function returnFigures(rental: Rental, unit: RentalUnit | undefined, now: Date, damages: bigint): ReturnFigures {
  const late = unit
    ? rentalEngine.lateFee(rental.endsAt, now, unit.rateUnit, amountOf(unit.penaltyRate), unit.graceMin ?? 0)
    : { lateUnits: 0, fee: 0n };
  const total = amountOf(rental.amount) + late.fee + damages;
  return { lateUnits: late.lateUnits, fee: late.fee, total, due: total - amountOf(rental.deposit) };
}
