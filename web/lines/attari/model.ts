import { parseScaled, scaledToText } from "@/framework/value";

/** A valid part of a recipe as it is sent: the item and its percentage of the blend's weight. */
export interface RecipePart {
  itemId: string;
  pct: number;
}

/**
 * What is wrong with a recipe's valid parts, first failure first: an item
 * used twice, then percentages whose sum (rounded to 2 decimals) is not 100,
 * shown with the sum in Latin digits. Null when nothing is wrong or no part
 * is valid yet.
 */
export function recipeProblem(parts: readonly RecipePart[]): string | null {
  if (parts.length === 0) return null;
  if (new Set(parts.map((p) => p.itemId)).size !== parts.length) return "جزء تکراری است";
  const sum = Math.round(parts.reduce((s, p) => s + p.pct, 0) * 100) / 100;
  return sum === 100 ? null : `جمع درصد اجزا باید ۱۰۰ باشد (اکنون ${sum})`;
}

const SCALE = 6;
const micro = (n: number) => parseScaled(n.toFixed(SCALE), SCALE);
// kg × pct at scale 12, against kilograms at scale 3 (÷ 100 for the percent).
const TO_MILLI = 10n ** BigInt(2 * SCALE - 3) * 100n;

/**
 * What making `kg` of a blend takes of one part: kg × pct / 100 rounded to 3
 * decimals with halves up (as text), and whether the exact need is above
 * the part's stock.
 */
export function partNeed(kg: number, pct: number, stockKg: number): { kg: string; short: boolean } {
  const product = micro(kg) * micro(pct);
  const milli = (product + TO_MILLI / 2n) / TO_MILLI;
  return { kg: scaledToText(milli, 3), short: product > micro(stockKg) * 10n ** BigInt(SCALE) * 100n };
}

/** One component of a blend with its share of the weight and its stock. */
export interface BlendPart {
  itemId: string;
  name: string;
  pct: number;
  stockKg: number;
}

/** A blend recipe with its estimated cost per kilogram and the output's sale price. */
export interface Blend {
  id: string;
  name: string;
  parts: BlendPart[];
  estCostPerKg: string;
  price: string;
  usage: string;
}

export const ATTARI_BLENDS_KEY = ["attari-blends"] as const;
