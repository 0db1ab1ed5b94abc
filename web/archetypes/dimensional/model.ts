import { dimensionalEngine, type CutPlan } from "@/framework/engines";
import { readTypedNumber, toLatinDigits, toPersianDecimal, type NumberFieldRule, type NumberRule } from "@/framework/value";

/**
 * Lengths, areas and percentages on this page: up to four decimals, "٫" or "."
 * as the point. Its own rule: no named rule reads four decimals, and this page
 * alone does.
 */
export const MEASURE_RULE: NumberFieldRule = { decimals: 4 };

/** What a calculator takes of a typed number: the number, or 0 for an empty or unreadable text. */
export function measure(text: string, rule: NumberRule = MEASURE_RULE): number {
  const read = readTypedNumber(text, rule);
  return read.ok && read.value !== null ? Number(read.text) : 0;
}

/** Metres typed by the user as the whole centimetres the service takes (rounded half up, exactly); 0 when unreadable. */
export function metresToCm(text: string): number {
  const read = readTypedNumber(text, MEASURE_RULE);
  if (!read.ok || read.value === null) return 0;
  // Ten-thousandths of a metre to centimetres.
  return Number((read.value + 50n) / 100n);
}

/** Centimetres shown as metres in Persian digits. */
export function cmAsMetres(cm: number): string {
  return toPersianDecimal(dimensionalEngine.cmToM(cm));
}

/** A figure with one decimal in Persian digits. */
export const oneDecimal = (n: number): string => toPersianDecimal(n.toFixed(1));

/** At most this many copies of one piece. */
export const MAX_REPEAT = 500;

/**
 * The pieces of a cutting list: parts split at commas and line breaks, each
 * "length×count" (or "x", "*"); a length above 0 repeated count times (at
 * most 500) when the count is above 0, else once; other parts give nothing.
 */
export function parsePieces(text: string): number[] {
  const pieces: number[] = [];
  for (const part of toLatinDigits(text).split(/[,،\r\n]+/)) {
    const [lengthText = "", countText = ""] = part.split(/[×x*]/);
    const length = measure(lengthText.trim());
    if (!(length > 0)) continue;
    const count = measure(countText.trim(), "count");
    const times = count > 0 ? Math.min(count, MAX_REPEAT) : 1;
    for (let i = 0; i < times; i++) pieces.push(length);
  }
  return pieces;
}

export type CuttingView =
  | { kind: "none" }
  | { kind: "error"; message: string }
  | { kind: "plan"; plan: CutPlan; summary: string; bars: string[] };

/** The cutting card's result for what is typed: nothing, the engine's refusal, or the plan in words. */
export function cuttingView(piecesText: string, barText: string, kerfText: string): CuttingView {
  const pieces = parsePieces(piecesText);
  if (pieces.length === 0) return { kind: "none" };
  let plan: CutPlan;
  try {
    plan = dimensionalEngine.planCuts(pieces, measure(barText), measure(kerfText));
  } catch (error) {
    return { kind: "error", message: error instanceof Error ? error.message : String(error) };
  }
  const summary = `${toPersianDecimal(plan.usedBars)} شاخه، بهره‌وری ${oneDecimal(plan.efficiencyBp / 100)}٪، پرت ${oneDecimal(plan.totalWasteCm)} سانت`;
  const bars = plan.bars.map((bar) => `${toPersianDecimal(bar.pieces.join(" + "))} (پرت ${oneDecimal(bar.wasteCm)})`);
  return { kind: "plan", plan, summary, bars };
}

/** GET /x/dimensional/rolls. */
export interface RollList {
  stockM: string;
  rollsM: string;
  rolls: Roll[];
}

export type RollStatus = "active" | "remnant" | "finished";

export interface Roll {
  id: string;
  code: string;
  initialCm: number;
  remainingCm: number;
  widthCm: number | null | "";
  status: RollStatus;
}

export interface Remnant {
  id: string;
  item: { name: string };
  code: string;
  remainingCm: number;
}

export interface CutResult {
  meters: string | number;
  roll: { code: string; remainingCm: number };
}

export const ROLL_STATUS: Record<RollStatus, { label: string; tone: "green" | "amber" | "neutral" }> = {
  active: { label: "فعال", tone: "green" },
  remnant: { label: "تکه", tone: "amber" },
  finished: { label: "تمام‌شده", tone: "neutral" },
};

export const ROLLS_KEY = ["rolls"] as const;
export const REMNANTS_KEY = ["remnants"] as const;
export const rollsKey = (itemId: string) => [...ROLLS_KEY, itemId] as const;
