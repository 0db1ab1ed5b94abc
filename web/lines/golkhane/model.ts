import { formatMeasure, readTypedNumber, typedNumberOr, type NumberFieldRule, type NumberRule } from "@/framework/value";

export const GH_HOUSES_KEY = ["gh-houses"] as const;

export interface ClimateReading {
  day: string;
  tempMin: number | null;
  tempMax: number | null;
  humidity: number | null;
  ec: number | null;
  ph: number | null;
  alerts: string[];
}

export interface GrowCycle {
  id: string;
  status: string;
  crop: string;
  variety: string;
  plants: number;
  expectedKg: number;
  startDate: string;
  progressPct: number;
  g1Kg: number;
  g2Kg: number;
  wasteKg: number;
  yieldPerM2: number | null;
  cost: string;
  costPerKg: string;
  g1Pct: number | null;
  todayKg: number;
}

export interface GreenhouseHouse {
  id: string;
  name: string;
  areaM2: number;
  climate: ClimateReading | null;
  cycle: GrowCycle | null;
}

export interface HouseBoard {
  houses: GreenhouseHouse[];
  ready: boolean;
}

/** Temperatures may fall below zero. */
export const TEMPERATURE_RULE: NumberFieldRule = { decimals: 3, allowNegative: true };

/** A typed number as the service takes it; null when empty or unreadable (the field shows why). */
export function typedValue(text: string, rule: NumberRule): number | null {
  return typedNumberOr(text, rule, null) ?? null;
}

/** The reader's text of a typed number, or null when empty or unreadable. */
export function typedText(text: string, rule: NumberRule): string | null {
  const r = readTypedNumber(text, rule);
  return r.ok && r.value !== null ? r.text : null;
}

/** Whether every one of the texts is empty or readable by its rule. */
export function allReadable(...fields: [string, NumberRule][]): boolean {
  return fields.every(([text, rule]) => readTypedNumber(text, rule).ok);
}

/** Kilograms, square metres and plant counts: at most two decimals, grouped with "٬", Persian digits. */
export function measure(value: number | null | undefined): string {
  if (value === null || value === undefined) return "—";
  return formatMeasure(value, { maxDecimals: 2, grouped: true }).replace(/,/g, "٬").replace(/\./g, "٫");
}

/** The progress bar's width: the real percentage, capped at 100 (and never below 0). */
export function barPercent(progressPct: number): number {
  return Math.max(0, Math.min(100, progressPct));
}

/** The notice of a posting: its alerts as an information notice, else a plain success. */
export function postingNotice(label: string, answer: unknown): { message: string; tone: "info" | "success" } {
  const alerts = answer && typeof answer === "object" ? (answer as { alerts?: unknown }).alerts : undefined;
  const list = Array.isArray(alerts) ? alerts.filter((a): a is string => typeof a === "string" && a.trim() !== "") : [];
  if (list.length > 0) return { message: `${label} ثبت شد — هشدار: ${list.join("، ")}`, tone: "info" };
  return { message: `${label} ثبت شد`, tone: "success" };
}
