import { NO_VALUE, groupByThrees, shownValue, toLatinDigits, toPersianDigits, ungroupDigits } from "./digits";

/** Money: a signed whole number of rials; a decimal string on the wire. */
export type RialAmount = bigint;
/** A quantity in thousandths (2.5 is 2500n); a decimal string on the wire. */
export type Quantity = bigint;
/** A unit's conversion factor in millionths. */
export type UnitFactor = bigint;
/** A rate in hundredths of a percent (1250 is 12.5 %). */
export type BasisPoints = number;
/**
 * "half-up": a remainder of exactly one half goes away from zero;
 * "down": toward minus infinity; "up": toward plus infinity.
 */
export type RoundingMode = "half-up" | "down" | "up";

const DIVIDE_BY_ZERO = "تقسیم بر صفر";

function pow10(d: number): bigint {
  return 10n ** BigInt(d);
}

/** a ÷ b rounded by `mode`; a zero divisor throws "تقسیم بر صفر". */
export function divRound(a: bigint, b: bigint, mode: RoundingMode = "half-up"): bigint {
  if (b === 0n) throw new RangeError(DIVIDE_BY_ZERO);
  if (b < 0n) {
    a = -a;
    b = -b;
  }
  const q = a / b;
  const r = a % b;
  if (r === 0n) return q;
  switch (mode) {
    case "down":
      return a < 0n ? q - 1n : q;
    case "up":
      return a < 0n ? q : q + 1n;
    default: {
      const twice = 2n * (r < 0n ? -r : r);
      if (twice >= b) return a < 0n ? q - 1n : q + 1n;
      return q;
    }
  }
}

/** a ÷ b truncated toward zero, still expressed through `divRound`. */
export function divTrunc(a: bigint, b: bigint): bigint {
  const negative = (a < 0n) !== (b < 0n) && a !== 0n;
  return divRound(a, b, negative ? "up" : "down");
}

/** amount × rate ÷ 10000 rounded by `mode` (rate in basis points). */
export function applyBp(amount: bigint, rateBp: number | bigint, mode: RoundingMode = "half-up"): bigint {
  return divRound(amount * BigInt(rateBp), 10000n, mode);
}

/** a × b ÷ 10^decimals rounded by `mode`; with 3 decimals it multiplies an amount by a quantity. */
export function mulScaled(a: bigint, b: bigint, decimals: number, mode: RoundingMode = "half-up"): bigint {
  return divRound(a * b, pow10(decimals), mode);
}

/** The nearest multiple of `step` in the direction `mode` gives. */
export function roundToStep(amount: bigint, step: bigint, mode: RoundingMode = "half-up"): bigint {
  return divRound(amount, step, mode) * step;
}

/**
 * Reads a decimal value as a big integer scaled by 10^scale (3 for quantities,
 * 6 for unit factors). Persian and Arabic-Indic digits, "٫" as the decimal point
 * and the grouping marks "," and "٬" where they group the whole part by
 * threes are accepted ("1,5" is no number); white space is ignored.
 */
export function parseScaled(value: string | number | bigint, scale = 3): bigint {
  if (typeof value === "bigint") return value * pow10(scale);
  const text = ungroupDigits(
    toLatinDigits(String(value))
      .replace(/\u066B/g, ".")
      .replace(/\s/g, ""),
  );
  const m = /^(-?)(\d*)(?:\.(\d*))?$/.exec(text);
  if (!m || (m[2] + (m[3] ?? "")).length === 0) {
    throw new RangeError("عدد نامعتبر: " + shownValue(value));
  }
  const [, sign, intPart, fracRaw = ""] = m;
  if (fracRaw.length > scale && /[1-9]/.test(fracRaw.slice(scale))) {
    throw new RangeError(`دقت بیش از ${scale} رقم اعشار مجاز نیست: ` + String(value));
  }
  const frac = fracRaw.slice(0, scale).padEnd(scale, "0");
  const n = BigInt((intPart || "0") + frac);
  return sign ? -n : n;
}

/**
 * Writes a scaled big integer as a plain decimal text with Latin digits
 * (2500n at scale 3 is "2.5"): the wire form of quantities and factors.
 */
export function scaledToText(value: bigint, scale = 3): string {
  const negative = value < 0n;
  const digits = (negative ? -value : value).toString().padStart(scale + 1, "0");
  const intPart = digits.slice(0, digits.length - scale);
  const frac = digits.slice(digits.length - scale).replace(/0+$/, "");
  return (negative ? "-" : "") + intPart + (frac ? "." + frac : "");
}

/**
 * Splits `amount` into shares proportional to `weights` whose sum is exactly
 * `amount` (largest-remainder method; equal remainders favour the lower index).
 */
export function splitByWeights(amount: bigint, weights: readonly (bigint | number)[]): bigint[] {
  if (weights.length === 0) return [];
  let w = weights.map((x) => BigInt(x));
  if (w.some((x) => x < 0n)) throw new RangeError("وزن منفی مجاز نیست");
  let total = w.reduce((s, x) => s + x, 0n);
  if (total === 0n) {
    w = w.map(() => 1n);
    total = BigInt(w.length);
  }
  const abs = amount < 0n ? -amount : amount;
  const shares = w.map((x) => (abs * x) / total);
  const remainders = w.map((x) => (abs * x) % total);
  let left = abs - shares.reduce((s, x) => s + x, 0n);
  const order = w
    .map((_, i) => i)
    .sort((i, j) => (remainders[j] > remainders[i] ? 1 : remainders[j] < remainders[i] ? -1 : i - j));
  for (const i of order) {
    if (left <= 0n) break;
    shares[i] += 1n;
    left -= 1n;
  }
  return amount < 0n ? shares.map((x) => -x) : shares;
}

export interface FormatMoneyOptions {
  /** Persian digits (default true). */
  persian?: boolean;
  /** Thousands separator (default "٬"). */
  separator?: string;
}

/**
 * The amount grouped by threes, with a leading "-" when negative, in Persian
 * digits by default; "—" when there is no amount (a field the answer lacks).
 */
export function formatMoney(amount: bigint | null | undefined, options: FormatMoneyOptions = {}): string {
  if (amount === null || amount === undefined) return NO_VALUE;
  const { persian = true, separator = "٬" } = options;
  const negative = amount < 0n;
  const digits = (negative ? -amount : amount).toString();
  const grouped = groupByThrees(digits, separator);
  const text = (negative ? "-" : "") + grouped;
  return persian ? toPersianDigits(text) : text;
}

/**
 * The most digits an amount in a service answer may have: more than any real
 * amount (a signed 64-bit integer has 19, a 128-bit one 39). A longer one is a
 * malformed answer, refused before any page draws or adds it.
 */
export const SERVICE_AMOUNT_MAX_DIGITS = 40;

/** A `RialAmount` as a service answer writes it: an optional "-", then 1 to 40 digits. */
export const SERVICE_RIAL_PATTERN = new RegExp(`^-?\\d{1,${SERVICE_AMOUNT_MAX_DIGITS}}$`);

/**
 * A rial amount as the service sends it: decimal digits with an optional
 * leading "-" (a whole JSON number is taken too), at most
 * `SERVICE_AMOUNT_MAX_DIGITS` of them. Anything else, missing included, is
 * null: the page shows it as an error and never counts it as 0.
 */
export function readServiceRial(value: unknown): RialAmount | null {
  if (typeof value !== "string" && typeof value !== "number" && typeof value !== "bigint") return null;
  const text = String(value).trim();
  return SERVICE_RIAL_PATTERN.test(text) ? BigInt(text) : null;
}

/**
 * A rial amount the service may leave out (an optional member, "" until it
 * has one) read as 0 where the page adds it up; anything that is not an amount
 * is 0 too. A page that must tell a missing amount from zero reads it with
 * `readServiceRial`.
 */
export function serviceRialOrZero(value: unknown): RialAmount {
  return readServiceRial(value) ?? 0n;
}
