import type { NumberFieldRule } from "@/framework/value";

export const WAGE_KIND_LABELS: Record<string, string> = {
  percent: "درصدی",
  "per-gram": "هر گرم",
  fixed: "مقطوع",
};

export const PIECE_SOURCE_LABELS: Record<string, string> = {
  new: "نو",
  used: "دست‌دوم",
  consignment: "امانی",
};

export const PIECE_STATUS_LABELS: Record<string, string> = {
  "in-stock": "در ویترین",
  sold: "فروخته‌شده",
  returned: "برگشت امانی",
  melted: "ذوب‌شده",
};

/** Fineness in thousandths used wherever the field is empty or not a number: 18 carat. */
export const DEFAULT_FINENESS = 750;

/**
 * A typed weight or fineness as Latin text: Persian and Arabic-Indic digits
 * folded, "٫" and "/" as the decimal point, blanks around trimmed.
 */
export function normalizeGoldDigits(text: string): string {
  return text
    .replace(/[۰-۹]/g, (d) => String(d.charCodeAt(0) - 0x06f0))
    .replace(/[٠-٩]/g, (d) => String(d.charCodeAt(0) - 0x0660))
    .replace(/[٫/]/g, ".")
    .trim();
}

/** The rule of a gold weight box: grams to the milligram, "/" a decimal point too, no grouping. */
export const GOLD_WEIGHT_RULE: NumberFieldRule = { decimals: 3, slashDecimal: true, grouping: false };

/** A weight in grams with at most three decimals (milligrams), above zero. */
export function isValidGoldWeight(text: string): boolean {
  const t = normalizeGoldDigits(text);
  return /^\d+(\.\d{1,3})?$/.test(t) && Number(t) > 0;
}

/** A typed fineness as a whole number of thousandths: 750 when empty or not a whole number. */
export function readFineness(text: string): number {
  const t = normalizeGoldDigits(text);
  return /^\d+$/.test(t) && Number(t) > 0 ? Number(t) : DEFAULT_FINENESS;
}

/** A valid weight as whole milligrams (at most three decimals, so exact); 0 when not valid. */
export function goldMilligrams(weightText: string): bigint {
  if (!isValidGoldWeight(weightText)) return 0n;
  const [whole, frac = ""] = normalizeGoldDigits(weightText).split(".");
  return BigInt(whole) * 1000n + BigInt(frac.padEnd(3, "0"));
}

/** Milligrams of 18-carat gold: weight in mg × fineness ÷ 750, the fraction dropped. */
export function gold18Milligrams(weightText: string, finenessText: string): bigint {
  return (goldMilligrams(weightText) * BigInt(readFineness(finenessText))) / BigInt(DEFAULT_FINENESS);
}

export const goldVocabulary = {
  WAGE_KIND_LABELS,
  PIECE_SOURCE_LABELS,
  PIECE_STATUS_LABELS,
  DEFAULT_FINENESS,
  normalizeGoldDigits,
  isValidGoldWeight,
  readFineness,
  goldMilligrams,
  gold18Milligrams,
} as const;
