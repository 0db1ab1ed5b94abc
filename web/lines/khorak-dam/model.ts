import { previewQtyThousandths, readTypedNumber } from "@/framework/value";

export const FORMULAS_KEY = ["feed-formulas"] as const;
export const PROFILES_KEY = ["feed-profiles"] as const;
export const WEIGH_KEY = ["feed-weigh"] as const;


export interface Analysis {
  proteinX10: number;
  energy: number;
  fiberX10: number;
}

export interface NutrientProfile extends Analysis {
  id: string;
  itemId: string;
  name: string;
  pricePerKg: string;
}

export interface FormulaLine {
  itemId: string;
  name: string;
  pctX100: number;
}

export interface FeedFormula {
  id: string;
  name: string;
  outputItemId: string;
  output: string;
  targetProteinX10: number | null;
  targetEnergy: number | null;
  analysis: Analysis;
  costPerTon: string;
  salePerTon: string;
  lines: FormulaLine[];
  warnings: string[];
}

export interface FormulaPreview {
  analysis: Analysis;
  costPerTon: string;
  warnings: string[];
}

export interface WeighTicket {
  id: string;
  number: string | number;
  createdAt: string;
  plate: string;
  customer: string;
  item: string;
  grossKg: string | number;
  tareKg: string | number;
  bags: number;
  netKg: string | number;
  pricePerTon: string;
  amount: string;
}

/** A typed decimal in thousandths; null when empty or unreadable. */
export function thousandths(text: string): bigint | null {
  const r = readTypedNumber(text, "quantity");
  return r.ok ? r.value : null;
}

/** round(factor × the typed number) for a typed non-negative decimal; null when empty or unreadable. */
export function roundedTimes(text: string, factor: 1 | 10 | 100): number | null {
  const r = readTypedNumber(text, "quantity");
  if (!r.ok || r.value === null) return null;
  const scaled = previewQtyThousandths(r.text) * BigInt(factor);
  return Number((scaled + 500n) / 1000n);
}

/** A component's share as typed: round(100 × percentage) in hundredths of a percent; null when empty or unreadable. */
export const pctX100 = (text: string) => roundedTimes(text, 100);

/** The targets of a formula: protein in tenths of a percent, energy as typed; null when left empty. */
export function formulaTargets(proteinText: string, energyText: string) {
  const energy = readTypedNumber(energyText, "quantity");
  return {
    targetProteinX10: roundedTimes(proteinText, 10),
    targetEnergy: energy.ok && energy.value !== null ? Number(energy.text) : null,
  };
}

/** A component's weight in a batch, as decimal text: batch × pctX100 / 10,000, to the gram. */
export function batchShareKg(batchKg: string, pct: number): string {
  const grams = (previewQtyThousandths(batchKg) * BigInt(pct)) / 10000n;
  return trimThousandths(grams);
}

/** Thousandths as plain decimal text, trailing zeros dropped. */
export function trimThousandths(value: bigint): string {
  const sign = value < 0n ? "-" : "";
  const abs = value < 0n ? -value : value;
  const frac = String(abs % 1000n).padStart(3, "0").replace(/0+$/, "");
  return sign + String(abs / 1000n) + (frac ? "." + frac : "");
}

/**
 * The net of a weighing in grams: gross − tare − bags × bag weight; null while
 * the gross or tare is missing or a field cannot be read. Empty bag fields count 0.
 */
export function netGrams(gross: string, tare: string, bags: string, bagKg: string): bigint | null {
  const g = thousandths(gross);
  const t = thousandths(tare);
  const count = readTypedNumber(bags, "count");
  const bag = readTypedNumber(bagKg, "quantity");
  if (g === null || t === null || !count.ok || !bag.ok) return null;
  return g - t - (count.value ?? 0n) * (bag.value ?? 0n);
}

/**
 * The amount of a weighing: the net in grams × the price per kilogram (the
 * price per tonne ÷ 1000, truncated to whole rials) ÷ 1000, truncated.
 */
export function weighAmount(grams: bigint, pricePerTon: bigint): bigint {
  return (grams * (pricePerTon / 1000n)) / 1000n;
}
