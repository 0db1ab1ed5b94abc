import { amountTimesQty, dailyRate } from "./rules";
import type { Instant } from "./rental";

export interface QuoteOptions {
  /** Rials of wage per whole unit; when given and not 0 it replaces `wageBp`. */
  wagePerUnit?: bigint | null;
  wageBp?: number | bigint | null;
  profitBp?: number | bigint | null;
}

export interface Quote {
  qty: string;
  rate: bigint;
  base: bigint;
  wage: bigint;
  profit: bigint;
  vat: bigint;
  total: bigint;
}

export interface BuyBack {
  base: bigint;
  deduction: bigint;
  total: bigint;
}

export interface Revaluation {
  market: bigint;
  diff: bigint;
}

/**
 * Reads a quantity strictly: Latin digits with an optional "." and digits,
 * held in thousandths (further fraction digits dropped).
 */
function readQty(text: string): bigint {
  const m = /^(\d+)(?:\.(\d+))?$/.exec(String(text).trim());
  if (!m) throw new Error("مقدار نامعتبر: " + text);
  return BigInt(m[1]) * 1000n + BigInt((m[2] ?? "").slice(0, 3).padEnd(3, "0"));
}

function readPositiveQty(text: string): bigint {
  const q = readQty(text);
  if (q === 0n) throw new Error("مقدار باید مثبت باشد");
  return q;
}

function quote(qty: string, rate: bigint, options: QuoteOptions, vatBp: number | bigint): Quote {
  const q = readPositiveQty(qty);
  if (rate <= 0n) throw new Error("نرخ روز ثبت نشده است");
  const base = amountTimesQty(rate, q);
  const wage = options.wagePerUnit
    ? amountTimesQty(options.wagePerUnit, q)
    : dailyRate(base, options.wageBp ?? 0);
  const profit = dailyRate(base + wage, options.profitBp ?? 0);
  // Tax falls on wage and profit only, never on the goods at the day's rate.
  const vat = dailyRate(wage + profit, vatBp);
  return { qty, rate, base, wage, profit, vat, total: base + wage + profit + vat };
}

function buyBack(qty: string, rate: bigint, deductionBp: number | bigint = 0): BuyBack {
  const q = readPositiveQty(qty);
  if (rate <= 0n) throw new Error("نرخ خرید ثبت نشده است");
  const base = amountTimesQty(rate, q);
  const deduction = dailyRate(base, deductionBp);
  return { base, deduction, total: base - deduction };
}

/** The equivalent quantity at fineness 750, truncated to thousandths. */
function toKarat750(qty: string, fineness: number): string {
  if (!(Number.isInteger(fineness) && fineness > 0 && fineness <= 1000)) throw new Error("عیار نامعتبر است");
  const n = (readQty(qty) * BigInt(fineness)) / 750n;
  const frac = (n % 1000n).toString().padStart(3, "0").replace(/0+$/, "");
  return (n / 1000n).toString() + (frac ? "." + frac : "");
}

function revalue(qty: string, rate: bigint, bookValue: bigint): Revaluation {
  const market = amountTimesQty(rate, readQty(qty));
  return { market, diff: market - bookValue };
}

/** Change in per cent with one decimal (truncated), or null without a usable previous rate. */
function changePct(previous: bigint | null | undefined, next: bigint): number | null {
  if (previous === null || previous === undefined || previous <= 0n) return null;
  return Number(((next - previous) * 1000n) / previous) / 10;
}

function isStale(setAt: Instant, maxAgeMinutes: number, now: Instant = new Date()): boolean {
  const at = (x: Instant) => (x instanceof Date ? x.getTime() : new Date(x).getTime());
  return at(now) - at(setAt) > maxAgeMinutes * 60_000;
}

/** Pricing by the day's rate with wage, profit and value-added tax. */
export const dailyPriceEngine = {
  quote,
  buyBack,
  toKarat750,
  revalue,
  changePct,
  isStale,
} as const;
