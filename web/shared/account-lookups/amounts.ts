import { formatMoney } from "@/framework/value";

/** Reads a signed amount; text that is not a whole number reads as 0. */
export function toAmount(value: bigint | string | number | null | undefined): bigint {
  if (typeof value === "bigint") return value;
  if (typeof value === "number") return Number.isInteger(value) ? BigInt(value) : 0n;
  const text = (value ?? "").trim();
  return /^-?\d+$/.test(text) ? BigInt(text) : 0n;
}

/**
 * A signed balance as the books show it: the size as money, a space, then
 * "بد" above zero (debit) or "بس" below (credit); zero alone at zero.
 */
export function balanceText(amount: bigint | string | number | null | undefined): string {
  const value = toAmount(amount);
  if (value === 0n) return formatMoney(0n);
  return `${formatMoney(value < 0n ? -value : value)} ${value > 0n ? "بد" : "بس"}`;
}
