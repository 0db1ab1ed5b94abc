import { matrixEngine, type Dimension, type DimensionValue, type GridVariant } from "@/framework/engines";
import { percentToBp, readTypedNumber, type NumberFieldRule } from "@/framework/value";

/** A price rule as the service stores it; members the page does not edit (such as `add`) go back unchanged. */
export interface StoredPriceRule {
  dim: string;
  value: string;
  bp?: number;
  add?: string;
  [member: string]: unknown;
}

/** GET /x/matrix/{itemId}. */
export interface MatrixSetup {
  parent: { salePrice: string; [member: string]: unknown };
  dims: Dimension[];
  priceRules: StoredPriceRule[];
  variants: GridVariant[];
}

export type StockEntryMode = "view" | "opening" | "count";

/** The cache key of an item's matrix, shared with the line pages that show its variants. */
export function matrixKey(itemId: string) {
  return ["matrix", itemId] as const;
}

export function matrixPath(itemId: string): string {
  return `/x/matrix/${encodeURIComponent(itemId)}`;
}

/** A dimension row as the form edits it. */
export interface DimRow {
  name: string;
  text: string;
}

export const MAX_DIMS = 3;

/** Values as the user writes them: the label, or "label:code" when the code differs; joined "، ". */
export function valuesText(values: readonly DimensionValue[]): string {
  return values.map((v) => (v.label === v.code ? v.label : `${v.label}:${v.code}`)).join("، ");
}

export function rowsOf(dims: readonly Dimension[]): DimRow[] {
  return dims.length === 0 ? [{ name: "سایز", text: "" }] : dims.map((d) => ({ name: d.name, text: valuesText(d.values) }));
}

export function parseRows(rows: readonly DimRow[]): Dimension[] {
  return rows.map((row) => ({ name: row.name.trim(), values: matrixEngine.parseValues(row.text) }));
}

/**
 * A preset's dimension appended after dropping rows of the same name and rows
 * left wholly empty; then only the last three rows stay.
 */
export function withPreset(rows: readonly DimRow[], preset: Dimension): DimRow[] {
  const kept = rows.filter((row) => row.name.trim() !== preset.name && (row.name.trim() !== "" || row.text.trim() !== ""));
  return [...kept, { name: preset.name, text: valuesText(preset.values) }].slice(-MAX_DIMS);
}

/** A rule's percentage: negative lowers the price. Its own rule: no other page reads a signed percentage this exactly. */
export const PERCENT_RULE: NumberFieldRule = { decimals: 12, allowNegative: true, grouping: false };

/**
 * The rule with the typed percentage: `bp` = 100 × the number, rounded; an
 * empty box removes `bp`. Null when the text is no number.
 */
export function withPercent(rule: StoredPriceRule, text: string): StoredPriceRule | null {
  const read = readTypedNumber(text, PERCENT_RULE);
  if (!read.ok) return null;
  const { bp: _bp, ...rest } = rule;
  return read.value === null ? rest : { ...rest, bp: percentToBp(read.text) };
}


/**
 * The series ratios: the text split at dashes, commas and spaces, each part
 * read as a number (Persian digits too); parts that are no number of at
 * least 0 are dropped. Values in thousandths.
 */
export function readSeries(text: string): bigint[] {
  const out: bigint[] = [];
  for (const part of text.split(/[-–,،\s]+/)) {
    if (!part) continue;
    const read = readTypedNumber(part, "quantity");
    if (read.ok && read.value !== null && read.value >= 0n) out.push(read.value);
  }
  return out;
}
