import { PERSIAN_THOUSANDS_SEPARATOR, groupByThrees, toPersianDigits } from "./digits";

/**
 * The one number format of the screens, for measures, counts and percents:
 * Persian digits, "٫" as the decimal sign, with `decimals` fixed fraction
 * digits when given, or at most `maxDecimals` (rounded half away from zero,
 * trailing zeros dropped), the thousands grouped with "٬" when `grouped`, and
 * the unit after a space; "—" for no value. Decimal text is rounded as text,
 * never through a float. `groupedNumber`, `bpPercentMeasure` and the line
 * pages' `lineMeasure` are this format with their defaults.
 */
export function formatMeasure(
  value: string | number | null | undefined,
  opts: { decimals?: number; maxDecimals?: number; grouped?: boolean; unit?: string } = {},
): string {
  if (value === null || value === undefined || value === "" || (typeof value === "number" && !Number.isFinite(value))) return "—";
  let text = String(value);
  if (opts.decimals !== undefined) {
    const n = Number(value);
    if (!Number.isFinite(n)) return "—";
    text = n.toFixed(opts.decimals);
  } else if (opts.maxDecimals !== undefined) {
    const rounded = roundDecimalText(typeof value === "number" ? numberText(value) : text.trim(), opts.maxDecimals);
    if (rounded === null) return typeof value === "number" ? "—" : toPersianDigits(text) + (opts.unit ? " " + opts.unit : "");
    text = rounded;
  }
  if (opts.grouped) text = groupThousands(text);
  return toPersianDigits(text) + (opts.unit ? " " + opts.unit : "");
}

/**
 * A count or measure for the screen: a number grouped with "٬" and "٫" before
 * at most `maxDecimals` fraction digits (3 by default), in Persian digits; a
 * value that arrives as text is kept as it came, in Persian digits and marks.
 */
export function groupedNumber(value: number | string | null | undefined, maxDecimals = 3): string {
  if (value === null || value === undefined) return "—";
  if (typeof value === "string") return toPersianDigits(value);
  return formatMeasure(value, { maxDecimals, grouped: true });
}

/** A finite number as plain decimal text (no exponent); null for NaN or infinity. */
function numberText(n: number): string {
  if (!Number.isFinite(n)) return "";
  const plain = String(n);
  if (!/e/i.test(plain)) return plain;
  if (Math.abs(n) >= 1e21) return BigInt(n).toString();
  return n.toFixed(20).replace(/0+$/, "").replace(/\.$/, "");
}

/** Plain decimal text rounded to at most `max` fraction digits, zeros dropped; null when it is no number. */
function roundDecimalText(text: string, max: number): string | null {
  const m = /^(-?)(\d*)(?:\.(\d*))?$/.exec(text);
  if (!m || (m[2] + (m[3] ?? "")).length === 0) return null;
  const [, sign, intPart, frac = ""] = m;
  let scaled = BigInt((intPart || "0") + frac.slice(0, max).padEnd(max, "0"));
  if (frac.length > max && frac.charCodeAt(max) >= 53) scaled += 1n;
  const digits = scaled.toString().padStart(max + 1, "0");
  const whole = digits.slice(0, digits.length - max);
  const kept = digits.slice(digits.length - max).replace(/0+$/, "");
  const body = whole + (kept ? "." + kept : "");
  return (sign && scaled !== 0n ? "-" : "") + body;
}

/** "1234567.5" → "1٬234٬567.5" (the point is written by `toPersianDigits`). */
function groupThousands(text: string): string {
  const m = /^(-?)(\d+)(.*)$/.exec(text);
  if (!m) return text;
  return m[1] + groupByThrees(m[2], PERSIAN_THOUSANDS_SEPARATOR) + m[3];
}

/** Basis points as a percentage with two decimals: 125 → "۱٫۲۵٪"; "—" for none. */
export function bpPercentMeasure(bp: number | null | undefined): string {
  if (bp === null || bp === undefined || !Number.isFinite(Number(bp))) return "—";
  const v = BigInt(Math.round(Number(bp)));
  const sign = v < 0n ? "-" : "";
  const abs = v < 0n ? -v : v;
  return formatMeasure(sign + String(abs / 100n) + "." + String(abs % 100n).padStart(2, "0")) + "٪";
}
