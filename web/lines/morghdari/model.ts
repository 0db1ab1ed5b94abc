import { formatMeasure, readTypedNumber, scaledToText, type NumberFieldRule, NUMBER_RULES } from "@/framework/value";
import type { BadgeTone } from "@/frame/ui";

export const FLOCKS_KEY = ["poultry-flocks"] as const;
export const HALLS_KEY = ["poultry-halls"] as const;
export const DAILY_KEY = "poultry-daily";
export const dailyKey = (id: string) => [DAILY_KEY, id] as const;

export const COUNT_RULE: NumberFieldRule = NUMBER_RULES.count;
export const MEASURE_RULE: NumberFieldRule = NUMBER_RULES.quantity;
export const TEMPERATURE_RULE: NumberFieldRule = NUMBER_RULES.temperature;
export const DEFAULT_BREED = "راس ۳۰۸";

export type VaccineStatus = "done" | "due" | "late" | "upcoming";
export const VACCINE_STATUS: Readonly<Record<VaccineStatus, { label: string; tone: BadgeTone }>> = {
  done: { label: "انجام شد", tone: "green" },
  due: { label: "سررسید", tone: "amber" },
  late: { label: "عقب‌افتاده", tone: "red" },
  upcoming: { label: "آینده", tone: "neutral" },
};

export interface PoultryHall {
  id: string;
  name: string;
  capacity: number;
}

export interface Flock {
  id: string;
  hall: string;
  breed: string;
  hatchery: string;
  status: string;
  startDate: string;
  chicks: number;
  kpi: {
    ageDays: number;
    alive: number;
    mortalityPct: number;
    feedKg: number;
    lastAvgWeightKg: number | string | null;
    fcr: number | null;
    epef: number | null;
  };
  standard: { weightG: number; weightPct: number | null; feedPerBirdActualG: number; feedPerBirdG: number };
  vaccines: Array<{ step: { code: string; day: number; name: string; route: string }; status: VaccineStatus }>;
  cost: string;
  revenue: string;
  profit: string;
  perHead: string;
  soldHeads: number;
}

export interface FlockDaily {
  id: string;
  day: string;
  feedKg: number | string | null;
  dead: number | string | null;
  waterL: number | string | null;
  tempMin: number | string | null;
  tempMax: number | string | null;
  avgWeightKg: number | string | null;
}

/** Mortality is marked above 5 percent. */
export const mortalityAlarm = (pct: number) => pct > 5;
/** A weight below 95 percent of the standard is marked. */
export const weightAlarm = (pct: number) => pct < 95;

export { typedNumberOr as typedValue } from "@/framework/value";

/** A sample weight typed in grams, in kilograms; null when empty, undefined when it cannot be read. */
export function gramsToKg(text: string): number | null | undefined {
  const r = readTypedNumber(text, MEASURE_RULE);
  if (!r.ok) return undefined;
  if (r.value === null) return null;
  return Number(scaledToText(r.value, 6));
}

/** Counts and weights on the cards: at most two decimals, grouped with "٬". */
export const measure = (value: number | string | null | undefined) => formatMeasure(value, { maxDecimals: 2, grouped: true });
