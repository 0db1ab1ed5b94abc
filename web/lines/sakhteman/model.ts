import type { BadgeTone } from "@/frame/ui";
import { readLineNumber, readTypedNumber } from "@/framework/value";

export type UnitSaleStatus = "available" | "reserved" | "sold" | "delivered";

export type InstalmentState = "paid" | "overdue" | "partial" | "open";

export interface BuildingUnit {
  id: string;
  code: string;
  floor: number;
  areaM2: number | string;
  price: string;
  status: UnitSaleStatus;
  contract: { id: string; price: string; buyer: string; paid: string } | null;
}

export interface BuildingProject {
  id: string;
  code: string;
  name: string;
  cost: string;
  units: BuildingUnit[];
}

export interface PresaleContract {
  number: number | string;
  status: string;
  price: string;
  paid: string;
  remaining: string;
  schedule: Array<{ dueDate: string; amount: string; paid: string; state: InstalmentState }>;
}

export const UNIT_STATUS: Readonly<Record<UnitSaleStatus, { label: string; tone: BadgeTone }>> = {
  available: { label: "آزاد", tone: "green" },
  reserved: { label: "رزرو", tone: "amber" },
  sold: { label: "پیش‌فروش", tone: "blue" },
  delivered: { label: "تحویل", tone: "neutral" },
};

export const INSTALMENT_STATE: Readonly<Record<InstalmentState, { label: string; tone: BadgeTone }>> = {
  paid: { label: "پرداخت", tone: "green" },
  overdue: { label: "معوق", tone: "red" },
  partial: { label: "جزئی", tone: "amber" },
  open: { label: "آینده", tone: "neutral" },
};

/** The proposed down payment: 30 % of the unit's price, the division truncating. */
export function defaultDownPayment(price: bigint): bigint {
  return (30n * price) / 100n;
}

/** A floor as typed: a whole number, below ground with a minus sign; empty 0; null when it is no number. */
export function readFloor(text: string): number | null {
  const read = readTypedNumber(text, { allowNegative: true, unicodeMinus: true, slashDecimal: true });
  if (!read.ok) return null;
  return read.value === null ? 0 : Number(read.value);
}

/** The number of monthly instalments as typed: a whole number, empty 0; null when it is no number. */
export function readInstalmentCount(text: string): number | null {
  const read = readLineNumber(text, 0);
  if (!read.ok) return null;
  return read.value ?? 0;
}

