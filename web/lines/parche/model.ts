import { formatMeasure, previewLineAmount, readTypedNumber, NUMBER_RULES } from "@/framework/value";

/** A fabric with its prices and rolls, as the service lists it. */
export interface FabricStock {
  id: string;
  name: string;
  attrs?: { material?: string | null; widthCm?: number | null } | null;
  pricePerM: string;
  remnantPricePerM: string;
  rolls: { id: string; code: string; remainingM: number; status: string }[];
}

/** The garments of the yardage estimate: base metres for one size-M garment from fabric 150 cm wide. */
export const GARMENTS = [
  { key: "manto", label: "مانتو", base: "2.2" },
  { key: "dress", label: "پیراهن زنانه", base: "2.5" },
  { key: "shirt", label: "پیراهن مردانه", base: "1.8" },
  { key: "pants", label: "شلوار", base: "1.3" },
  { key: "chador", label: "چادر", base: "3.5" },
  { key: "curtain", label: "پرده (هر متر عرض پنجره)", base: "2.5" },
] as const;

/** Size factors of the estimate. */
export const SIZE_FACTORS = [
  { key: "S", factor: "0.92" },
  { key: "M", factor: "1" },
  { key: "L", factor: "1.08" },
  { key: "XL", factor: "1.16" },
  { key: "XXL", factor: "1.25" },
] as const;

/** The decimal rule of metres, widths and counts: Persian digits, "٫" and "/" read. */
export const METRE_RULE = NUMBER_RULES.lineMeasure;

const scaled = (text: string): bigint | null => {
  const read = readTypedNumber(text, METRE_RULE);
  return read.ok && read.value !== null ? read.value : null;
};

/**
 * The fabric a garment needs, in metres as text: ⌈10 × base × factor × 150/w × count⌉ / 10
 * in exact arithmetic, for a width w from 70 to 330 cm; null otherwise. A
 * count that is no number counts as 1.
 */
export function yardage(base: string, factor: string, widthText: string, countText: string): string | null {
  const w = scaled(widthText); // × 10^6
  if (w === null || w < 70_000_000n || w > 330_000_000n) return null;
  const count = scaled(countText) ?? 1_000_000n; // × 10^6
  const b = scaled(base)!; // × 10^6
  const f = scaled(factor)!; // × 10^6
  // tenths = 10 × b × f × 150 × count / (w × 10^12): the scales of b, f and count over that of w.
  const num = 1500n * b * f * count;
  const den = w * 1_000_000_000_000n;
  const tenths = (num + den - 1n) / den;
  return tenths % 10n === 0n ? String(tenths / 10n) : `${tenths / 10n}.${tenths % 10n}`;
}

/** The rough total of a sale: each counted row and each ticked remnant at its price per metre. */
export function estimateTotal(
  rows: { meters: string; price: bigint }[],
  remnants: { meters: number; price: bigint }[],
): bigint {
  let total = 0n;
  for (const r of rows) total += previewLineAmount(r.meters, r.price);
  for (const r of remnants) total += previewLineAmount(String(r.meters), r.price);
  return total;
}

/** Metres on screen: at most two decimals, grouped, Persian digits and "٫". */
export const metres = (value: number) => formatMeasure(value, { maxDecimals: 2, grouped: true }).replace(".", "٫");
