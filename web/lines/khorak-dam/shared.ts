import { formatMeasure } from "@/framework/value";

/** A weight or count for the mill's pages: up to three decimals, thousands grouped with "٬", Persian digits. */
export function kgText(value: string | number | null | undefined): string {
  return formatMeasure(value, { maxDecimals: 3, grouped: true }).replace(/,/g, "٬");
}

/** A value in tenths (protein, fibre) as a percentage with one decimal. */
export const tenthsPercent = (x10: number | null | undefined) =>
  x10 === null || x10 === undefined ? "—" : formatMeasure(x10 / 10, { decimals: 1 }) + "٪";
