import { formatMeasure } from "@/framework/value";
import { lineMeasure } from "@/archetypes/shared/lineKit";

/** A weight or count for the mill's pages: up to three decimals, thousands grouped with "٬", Persian digits. */
export const kgText = (value: string | number | null | undefined) => lineMeasure(value, 3);

/** A value in tenths (protein, fibre) as a percentage with one decimal. */
export const tenthsPercent = (x10: number | null | undefined) =>
  x10 === null || x10 === undefined ? "—" : formatMeasure(x10 / 10, { decimals: 1 }) + "٪";

export const pctText = (pct: number) => formatMeasure(pct / 100, { decimals: 2 }) + "٪";
