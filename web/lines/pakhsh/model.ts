import type { BadgeTone } from "@/frame/ui";
import {
  JALALI_MONTHS,
  jalaliMonthText,
  readPercent,
  type PercentReading,
  shiftJalaliMonth,
  toPersianDigits,
  type JalaliMonth,
} from "@/framework/value";

export const ORDERS_KEY = ["pakhsh-orders"] as const;
export const TRIPS_LIST_KEY = "pakhsh-trips";
export const SETTLEMENT_KEY = "pakhsh-settlement";
export const COMMISSIONS_KEY = "pakhsh-commissions";
export const SETTINGS_KEY = ["pakhsh-settings"] as const;

export interface PendingFieldOrder {
  id: string;
  number: string | number;
  date: string;
  person: { displayName: string } | null;
  visitor: string;
  total: string;
  balance: string;
  creditLimit: string | null;
  hints: string[];
}

export interface ApproveResult {
  results: { orderId: string; ok: boolean; invoiceNumber?: string | number; error?: string }[];
  trip?: { number: string | number };
}

export interface TripRow {
  id: string;
  number: string | number;
  driverName: string;
  date: string;
}

export type TripStatus = "open" | "out" | "settled";

export interface TripStop {
  id: string;
  invoiceNumber: string | number;
  customer: string;
  due: string;
  collected: string;
  status: string;
  note: string | null;
}

export interface TripSettlement {
  trip: { number: string | number; driverName: string; vehicle: string; status: string; cashBoxId: string | null };
  due: string;
  cash: string;
  cheque: string;
  card: string;
  stops: TripStop[];
  pending: number;
  settlement: { handedCash: string; shortage: string; overage: string; note: string } | null;
}

export interface VisitorCommission {
  userId: string;
  name: string;
  rateBp: number;
  sales: string;
  returns: string;
  net: string;
  target: string | null;
  commission: string;
  bonus: string;
  total: string;
  achievementPct: number | null;
}

export interface CommissionSettings {
  defaultBp: number;
  targetBonusBp: number;
  users: Record<string, number>;
}

/** The trip lists the settlement page offers, by status. */
export const TRIP_FILTERS: readonly { value: TripStatus; label: string }[] = [
  { value: "out", label: "در مسیر" },
  { value: "settled", label: "تسویه‌شده" },
  { value: "open", label: "در حال بارگیری" },
];

/** A stop's result on the settlement page. */
export const STOP_RESULTS: Record<string, { label: string; tone: BadgeTone }> = {
  pending: { label: "در انتظار", tone: "neutral" },
  delivered: { label: "تحویل", tone: "green" },
  failed: { label: "عدم تحویل", tone: "red" },
};

/** The twelve months the commissions page offers: the given month first, then back one month at a time. */
export function commissionMonths(current: JalaliMonth): { value: string; label: string }[] {
  return Array.from({ length: 12 }, (_, t) => {
    const m = shiftJalaliMonth(current, -t);
    return { value: jalaliMonthText(m), label: `${JALALI_MONTHS[m.month - 1]} ${toPersianDigits(m.year)}` };
  });
}

/**
 * A commission rate typed as a percentage, in basis points (null when left
 * empty): Persian digits, "٫" and "/" read as the decimal point; a text that
 * is no number is refused with the reader's message.
 */
export function readRate(text: string): PercentReading<number | null> {
  const read = readPercent(text.replace(/\//g, "."), { empty: null });
  return read.ok ? read : { ok: false, error: read.error.replace(text.replace(/\//g, "."), text) };
}

export const driverOf = (name: string | null | undefined) => name || "بدون موزع";
