import type { BadgeTone } from "@/frame/ui";
import { formatMeasure, groupedNumber, type RialAmount } from "@/framework/value";

export interface CutTemplate {
  id: string;
  name: string;
  /** The source item's name. */
  source: string;
  sourceItemId: string;
  cuts: Array<{ itemId: string; name: string; sharePct: number }>;
}

export interface BreakdownCut {
  itemId: string;
  name: string;
  kg: number;
  /** null when there is no expected weight. */
  expectedKg: number | null;
  yieldPct: number;
  pricePerKg: RialAmount | string;
  cost: RialAmount | string;
  costPerKg: RialAmount | string;
}

export interface Breakdown {
  id: string;
  number: string | number;
  createdAt: string;
  source: string;
  /** "آماده‌سازی" for a processing without template. */
  note?: string | null;
  sourceKg: number;
  sourceCost: string;
  wasteKg: number;
  lines: BreakdownCut[];
}

export interface BreakdownPreview {
  sourceCost: string;
  wasteKg: number;
  cuts: BreakdownCut[];
}

export type ColdStatus = "ok" | "high" | "low";

export const COLD_STATUSES: Readonly<Record<ColdStatus, { label: string; tone: BadgeTone }>> = {
  ok: { label: "عادی", tone: "green" },
  high: { label: "گرم‌تر از مجاز", tone: "red" },
  low: { label: "سردتر از مجاز", tone: "blue" },
};

export interface ColdReading {
  id: string;
  at: string;
  unit: string;
  temp: number;
  status: ColdStatus;
  note?: string | null;
}

export interface ColdBoard {
  units: Array<{
    name: string;
    range: { label: string };
    last?: { temp: number; status: ColdStatus; at: string } | null;
    alerts7d: number;
  }>;
  readings: ColdReading[];
}

export const TEMPLATE_OVER_100 = "جمع سهم قطعات از ۱۰۰٪ بیشتر است";

/**
 * The expected weight of each cut of a template for a source of `w` kilograms,
 * in the template's order: w × share / 100 to three decimals, halves up.
 * Shares adding up to more than 100 (beyond a rounding slack) cannot be read.
 */
export function expectedCutWeights(w: number, cuts: ReadonlyArray<{ sharePct: number }>): number[] {
  const total = cuts.reduce((sum, c) => sum + c.sharePct, 0);
  if (total > 100.0001) throw new RangeError(TEMPLATE_OVER_100);
  return cuts.map((c) => Math.round(w * c.sharePct * 10) / 1000);
}

/** Whether a weighed cut strays more than 5% from its expected weight. */
export function cutStrays(kg: number, expectedKg: number | null | undefined): boolean {
  if (expectedKg === null || expectedKg === undefined) return false;
  return Math.abs(kg - expectedKg) > 0.05 * expectedKg;
}

/** A weight or share: grouped, at most three decimals, Persian digits. */
export const kgText = (value: number | null | undefined): string => groupedNumber(value ?? null);

/** A temperature left to right: the size, "−" after it when below zero, then "°" (−16 → ۱۶−°). */
export function temperatureText(value: number | null | undefined): string {
  if (value === null || value === undefined || !Number.isFinite(value)) return "—";
  return formatMeasure(Math.abs(value), { maxDecimals: 3 }) + (value < 0 ? "−" : "") + "°";
}

/** The note of a processing without template. */
export const PROCESSING_NOTE = "آماده‌سازی";

/** The shares typed in a template's rows, summed without float noise. */
export function sharesSum(shares: readonly number[]): number {
  return Math.round(shares.reduce((a, b) => a + b, 0) * 1e6) / 1e6;
}
