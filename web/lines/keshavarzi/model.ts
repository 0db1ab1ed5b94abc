import { formatMeasure, readTypedNumber, type NumberRule } from "@/framework/value";

export const SEASONS_KEY = ["farm-seasons"] as const;
export const PLOTS_KEY = ["farm-plots"] as const;


export type Irrigation = "flood" | "drip" | "sprinkler" | "rainfed";
export const IRRIGATIONS: readonly Irrigation[] = ["flood", "drip", "sprinkler", "rainfed"];
export const IRRIGATION_LABEL: Readonly<Record<Irrigation, string>> = {
  flood: "غرقابی",
  drip: "قطره‌ای",
  sprinkler: "بارانی",
  rainfed: "دیم",
};

export type SeasonOperation = "inputs" | "expense" | "labor" | "harvest" | "sale";
export const OPERATION_LABEL: Readonly<Record<SeasonOperation, string>> = {
  inputs: "مصرف نهاده",
  expense: "هزینه نقدی",
  labor: "کارگر روزمزد",
  harvest: "برداشت",
  sale: "فروش محصول",
};

export interface FarmPlot {
  id: string;
  name: string;
  areaHa: string | number;
  irrigation: Irrigation;
}

export interface SeasonEvent {
  at: string;
  kind: string;
  item: string;
  note: string;
  qty: string;
  amount: string;
}

export interface CropSeason {
  id: string;
  plotId: string;
  plot: string;
  crop: string;
  variety: string;
  areaHa: string | number;
  startDate: string;
  status: string;
  costs: { inputs: string; labor: string; cash: string };
  cost: string;
  costPerHa: string;
  costPerKg: string;
  harvestKg: number;
  soldKg: number;
  yieldKgPerHa: number | null;
  revenue: string;
  profit: string;
  events: SeasonEvent[];
}

/** A typed decimal in thousandths; 0 when empty or unreadable. */
function thousandthsOrZero(text: string, rule: NumberRule): bigint {
  const r = readTypedNumber(text, rule);
  return r.ok && r.value !== null ? r.value : 0n;
}

/**
 * The wages of day labour: workers × round(2 × days) × daily wage ÷ 2, the
 * division truncated. Days count in half-days, rounded to the nearest one
 * (a quarter rounds up); a field that is not a number counts as 0.
 */
export function laborTotal(workersText: string, daysText: string, dailyWage: bigint | null): bigint {
  const workers = thousandthsOrZero(workersText, "count");
  const days = thousandthsOrZero(daysText, "quantity");
  const halfDays = (2n * days + 500n) / 1000n;
  return (workers * halfDays * (dailyWage ?? 0n)) / 2n;
}

/** The kilograms left to sell: harvested − sold, as plain text ("" when none). */
export function unsoldKg(season: Pick<CropSeason, "harvestKg" | "soldKg">): string {
  const left = Number(season.harvestKg) - Number(season.soldKg);
  return left > 0 ? String(Math.round(left * 1000) / 1000) : "";
}

/** Kilograms, hectares and quantities on the cards: at most two decimals, grouped with "٬". */
export const measure = (value: number | string | null | undefined) => formatMeasure(value, { maxDecimals: 2, grouped: true });
