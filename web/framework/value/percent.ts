import { NUMBER_RULES, readTypedNumber, type NumberFieldRule } from "./numberInput";
import { percentToBp } from "./rates";
import type { BasisPoints } from "./money";

export type PercentReading<B = BasisPoints> = { ok: true; bp: B } | { ok: false; error: string };

export interface PercentRule {
  /** What an empty box means (default 0). */
  empty?: 0 | null;
  /** Whether "," is read as the decimal sign (default false: a "," is refused). */
  commaDecimal?: boolean;
}

/** The number rule a percent box reads by: `percentBp`, with "," as the decimal point where the field allows it. */
export function percentRule(rule: PercentRule = {}): NumberFieldRule {
  return rule.commaDecimal ? { ...NUMBER_RULES.percentBp, commaDecimal: true } : NUMBER_RULES.percentBp;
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
  const read = readTypedNumber(text ?? "", percentRule(rule));
  if (!read.ok) return read;
  if (read.value === null) return { ok: true, bp: rule.empty === undefined ? 0 : rule.empty };
  return { ok: true, bp: percentToBp(read.text) };
}
