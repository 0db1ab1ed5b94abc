import { applyRateBp, DAILY_RATE_MAX_BP, engineQtyAmount, RATE_MAX_BP } from "@/framework/value";

/**
 * The engines' rules sit on the value kit's rate and quantity rules, which
 * truncate toward zero after adding half the divisor. They differ from
 * `applyBp`/`mulScaled` (rounded half away from zero) on negative amounts.
 */

/** A rate is usable when it is a whole number within 0..max basis points. */
export function isWholeRate(rate: number | bigint, max: number): boolean {
  if (typeof rate === "bigint") return rate >= 0n && rate <= BigInt(max);
  return Number.isInteger(rate) && rate >= 0 && rate <= max;
}

/** The brokerage and contract rate: 0..10000 bp, else "نرخ نامعتبر است". */
export function brokerageRate(amount: bigint, rate: number | bigint): bigint {
  return applyRateBp(amount, rate, RATE_MAX_BP);
}

/** The daily-price rate: 0..100000 bp (up to 1000 %), else "نرخ نامعتبر است". */
export function dailyRate(amount: bigint, rate: number | bigint): bigint {
  return applyRateBp(amount, rate, DAILY_RATE_MAX_BP);
}

/** Amount × quantity in thousandths: (qty × amount + 500) ÷ 1000, truncated. */
export function amountTimesQty(amount: bigint, qtyThousandths: bigint): bigint {
  return engineQtyAmount(qtyThousandths, amount);
}

/** Whole thousandths written with exactly three decimals (2500 → "2.500"). */
export function thousandthsToText3(value: bigint | number): string {
  const v = BigInt(value);
  const negative = v < 0n;
  const abs = negative ? -v : v;
  const text = `${abs / 1000n}.${(abs % 1000n).toString().padStart(3, "0")}`;
  return negative ? "-" + text : text;
}
