import { divRound, divTrunc, parseScaled } from "./money";
import { foldNumberText, shownValue } from "./digits";

/** Highest rate the engines accept, in basis points (100 %). */
export const RATE_MAX_BP = 10000;
/** Highest daily-price rate the engines accept, in basis points (1000 %). */
export const DAILY_RATE_MAX_BP = 100000;

const BAD_RATE = "نرخ نامعتبر است";

/**
 * The engines' rate rule: (amount × rate + 5000) ÷ 10000, truncated toward
 * zero. A rate that is not a whole number from 0 to `maxBp` throws a plain
 * error "نرخ نامعتبر است".
 */
export function applyRateBp(amount: bigint, rateBp: number | bigint, maxBp: number = RATE_MAX_BP): bigint {
  if (typeof rateBp === "number" && !Number.isInteger(rateBp)) throw new Error(BAD_RATE);
  const r = BigInt(rateBp);
  if (r < 0n || r > BigInt(maxBp)) throw new Error(BAD_RATE);
  return divTrunc(amount * r + 5000n, 10000n);
}

/** The engines' quantity rule: (quantity in thousandths × amount + 500) ÷ 1000, truncated toward zero. */
export function engineQtyAmount(qty: bigint, amount: bigint): bigint {
  return divTrunc(qty * amount + 500n, 1000n);
}

/** An exact decimal: digits × 10^-scale. */
function exactDecimal(value: string | number | bigint): { digits: bigint; scale: number } {
  if (typeof value === "bigint") return { digits: value, scale: 0 };
  if (typeof value === "number") {
    if (!Number.isFinite(value)) throw new RangeError("عدد نامعتبر: " + shownValue(value));
    if (Number.isInteger(value)) return { digits: BigInt(value), scale: 0 };
    const text = String(value);
    return exactDecimal(text.includes("e") ? value.toFixed(20) : text);
  }
  const folded = foldNumberText(value);
  const dot = folded.indexOf(".");
  const scale = dot < 0 ? 0 : folded.length - dot - 1;
  return { digits: parseScaled(value, scale), scale };
}

/** round(x × factor), a half toward plus infinity, for an exact decimal x. */
function roundTimes(value: string | number | bigint, factor: bigint): bigint {
  const { digits, scale } = exactDecimal(value);
  const den = 10n ** BigInt(scale);
  // floor(x + 1/2) = floor((2·digits·factor + den) / (2·den))
  return divRound(2n * digits * factor + den, 2n * den, "down");
}

/**
 * A typed quantity in thousandths for a page preview: round(1000 × quantity),
 * a half toward plus infinity.
 */
export function previewQtyThousandths(quantity: string | number | bigint): bigint {
  return roundTimes(quantity, 1000n);
}

/**
 * A page's preview of an amount from a typed quantity:
 * round(1000 × quantity) × unit price ÷ 1000, the division truncated.
 * The service computes the amount it stores.
 */
export function previewLineAmount(quantity: string | number | bigint, unitPrice: bigint): bigint {
  return divTrunc(previewQtyThousandths(quantity) * unitPrice, 1000n);
}

/** A typed percentage as basis points: 100 × the number, rounded (a half toward plus infinity). */
export function percentToBp(percent: string | number | bigint): number {
  return Number(roundTimes(percent, 100n));
}

/** A rate in basis points as the percentage text the user types, exact: 250 → "2.5", 333 → "3.33", 1050 → "10.5". */
export function bpToPercentText(bp: number | bigint | null | undefined): string {
  if (bp === null || bp === undefined) return "";
  const v = typeof bp === "bigint" ? bp : BigInt(Math.round(Number(bp)) || 0);
  const sign = v < 0n ? "-" : "";
  const abs = v < 0n ? -v : v;
  const frac = String(abs % 100n).padStart(2, "0").replace(/0+$/, "");
  return sign + String(abs / 100n) + (frac ? "." + frac : "");
}
