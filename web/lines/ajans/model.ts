import { NUMBER_RULES, readTypedNumber, type RialAmount } from "@/framework/value";

export const AJANS_BOARD_KEY = ["ajans-board"] as const;
export const AJANS_DRIVERS_KEY = ["ajans-drivers"] as const;
export const AJANS_TARIFF_KEY = ["ajans-tariff"] as const;
export const AJANS_CORP_KEY = "ajans-corp";
/** Dispatch, finish and cancel make these stale (the dashboard follows every write). */
export const TRIP_WRITE_KEYS = [AJANS_BOARD_KEY, AJANS_DRIVERS_KEY];

export type TripMode = "cash" | "account";
export const TRIP_MODE_LABEL: Record<TripMode, string> = { cash: "نقدی به راننده", account: "حساب سازمانی" };

export type TripStatus = "assigned" | "done" | "cancelled";
export const TRIP_STATUS: Record<TripStatus, { label: string; tone: "blue" | "green" | "neutral" }> = {
  assigned: { label: "در سفر", tone: "blue" },
  done: { label: "پایان", tone: "green" },
  cancelled: { label: "لغو", tone: "neutral" },
};

export interface TaxiTrip {
  id: string | number;
  number: string;
  requestedAt: string;
  passengerName: string;
  customer: string;
  origin: string;
  destination: string;
  driver: string;
  fare: string;
  mode: TripMode;
  status: TripStatus;
}

export interface TaxiBoard {
  today: { trips: number };
  trips: TaxiTrip[];
}

export interface TaxiDriver {
  id: string | number;
  name: string;
  mobile: string;
  busy: boolean;
  todayTrips: number;
  todayFares: string;
  balance: string;
}

export interface TaxiTariff {
  base: string;
  perKm: string;
  perWaitMin: string;
  commissionBp: number;
  [member: string]: unknown;
}

export interface CorporateStatement {
  id: string | number;
  name: string;
  count: number;
  total: string;
  balance: string;
  trips: { number: string; at: string; passengerName: string; origin: string; destination: string; fare: string }[];
}

export interface FareRates {
  base: RialAmount;
  perKm: RialAmount;
  perWaitMin: RialAmount;
}

const ROUND_TO = 10_000n;

/**
 * The fare the tariff suggests: the entry fee, the distance in whole tenths of
 * a kilometre (rounded), the waiting in whole minutes (rounded up), the sum
 * raised to a multiple of 10,000 rials. No suggestion without a readable
 * distance; an empty waiting time counts as 0.
 */
export function suggestedFare({ base, perKm, perWaitMin }: FareRates, kmText: string, waitText: string): RialAmount | null {
  if (kmText.trim() === "") return null;
  const km = readTypedNumber(kmText, "measure");
  const wait = readTypedNumber(waitText, "measure");
  if (!km.ok || km.value === null || !wait.ok) return null;
  const scale = 10n ** BigInt(NUMBER_RULES.measure.decimals);
  // round(10 × km), a half upward; both readings are at least 0.
  const tenths = (km.value * 20n + scale) / (2n * scale);
  const minutes = wait.value === null ? 0n : (wait.value + scale - 1n) / scale;
  const sum = base + (perKm * tenths) / 10n + perWaitMin * minutes;
  return ((sum + ROUND_TO - 1n) / ROUND_TO) * ROUND_TO;
}

export type DriverSettleKind = "pay" | "receive";

export const DRIVER_SETTLE_LABEL: Record<DriverSettleKind, string> = { pay: "پرداخت طلب", receive: "دریافت کمیسیون" };
