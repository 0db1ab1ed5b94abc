import { toPersianDigits } from "./digits";
import { readTypedNumber } from "./numberInput";
import { percentToBp } from "./rates";
import type { BasisPoints } from "./money";

export type PercentReading<B = BasisPoints> = { ok: true; bp: B } | { ok: false; error: string };

export interface PercentRule {
  /** What an empty box means (default 0). */
  empty?: 0 | null;
  /** Whether "," is read as the decimal sign (default false: a "," is refused). */
  commaDecimal?: boolean;
}

/**
 * A typed percentage as basis points: 100 × the number, rounded. Persian
 * digits and "٫" are read like Latin ones; an empty box is 0 (or null where
 * the field says so); a text that is no number is refused with the reader's
 * message instead of becoming 0. A "," is no thousands mark here: it is the
 * decimal sign where the field allows it, and refused elsewhere.
 */
export function readPercent(text: string | null | undefined, rule?: PercentRule & { empty?: 0 }): PercentReading;
export function readPercent(text: string | null | undefined, rule: PercentRule): PercentReading<BasisPoints | null>;
export function readPercent(text: string | null | undefined, rule: PercentRule = {}): PercentReading<BasisPoints | null> {
  const typed = text ?? "";
  const folded = rule.commaDecimal ? typed.replace(/,/g, ".") : typed;
  const read = readTypedNumber(folded, { decimals: 12, grouping: false });
  if (!read.ok) return { ok: false, error: rule.commaDecimal ? read.error.replace(folded, typed) : read.error };
  if (read.value === null) return { ok: true, bp: rule.empty === undefined ? 0 : rule.empty };
  return { ok: true, bp: percentToBp(read.text) };
}

/**
 * A measured value as the pages show it: Persian digits, the decimal point
 * kept as ".", with `decimals` fixed fraction digits when given and the unit
 * after a space; "—" for no value.
 */
export function formatMeasure(
  value: string | number | null | undefined,
  opts: { decimals?: number; unit?: string } = {},
): string {
  if (value === null || value === undefined || value === "") return "—";
  let text = String(value);
  if (opts.decimals !== undefined) {
    const n = Number(value);
    if (!Number.isFinite(n)) return "—";
    text = n.toFixed(opts.decimals);
  }
  return toPersianDigits(text) + (opts.unit ? " " + opts.unit : "");
}

/** Basis points as a percentage with two decimals: 125 → "۱.۲۵٪"; "—" for none. */
export function bpPercentMeasure(bp: number | null | undefined): string {
  if (bp === null || bp === undefined) return "—";
  const v = BigInt(Math.round(bp));
  const sign = v < 0n ? "-" : "";
  const abs = v < 0n ? -v : v;
  return formatMeasure(sign + String(abs / 100n) + "." + String(abs % 100n).padStart(2, "0")) + "٪";
}
