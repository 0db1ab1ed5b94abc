import { dailyPriceEngine } from "@/framework/engines";
import { bpToPercentText, toPersianDecimal } from "@/framework/value";
import type { EntityId } from "@/shared/vocabulary";

/** One commodity on the day's rate board. */
export interface RateBoardRow {
  code: string;
  name: string;
  unit: string;
  /** Rials per unit, or empty when no rate was recorded. */
  buy: string;
  sell: string;
  /** Change over 24 hours in per cent, or null. */
  changePct: number | null;
  /** When the last rate was recorded, or empty. */
  at: string;
  /** The rate is older than the commodity's validity. */
  stale: boolean;
}

/** How an item is priced from its base commodity. */
export interface RateRule {
  itemId: EntityId;
  name: string;
  code: string;
  wageBp: number;
  /** Rials per unit; "0" when the percentage applies. */
  wagePerUnit: string;
  profitBp: number;
  buyDeductionBp: number;
}

export interface RateQuoteLine {
  itemId: EntityId;
  name: string;
  qty: string;
  unit: string;
  rate: string;
  base: string;
  wage: string;
  profit: string;
  vat: string;
  total: string;
}

export interface RateQuote {
  total: string;
  lines: RateQuoteLine[];
}

export interface ValuationRow {
  itemId: EntityId;
  name: string;
  qty: string;
  rate: string;
  book: string;
  market: string;
  diff: string;
}

export interface Valuation {
  rows: ValuationRow[];
  market: string;
  book: string;
  diff: string;
}

/** The rate board's cache key; every page that reads the day's rates shares it. */
export const RATES_KEY = ["rates"] as const;
export const RATE_RULES_KEY = ["rate-rules"] as const;
export const VALUATION_KEY = ["valuation"] as const;
/** The board is asked again every minute, so a rate turning stale shows without action. */
export const RATES_REFRESH_MS = 60_000;

/** A commodity code: 2 to 30 of a–z, 0–9, "_" and "-". */
export const COMMODITY_CODE = /^[a-z0-9_-]{2,30}$/;


/** The 24-hour change: "▲ ۱٫۵٪" for a rise, "▼ ۱٫۵٪" for a fall, "—" without one. */
export function changeText(pct: number | null): { text: string; tone: "up" | "down" | "flat" } {
  if (pct === null || pct === undefined || !Number.isFinite(pct)) return { text: "—", tone: "flat" };
  const abs = toPersianDecimal(String(Math.abs(pct))) + "٪";
  if (pct > 0) return { text: "▲ " + abs, tone: "up" };
  if (pct < 0) return { text: "▼ " + abs, tone: "down" };
  return { text: abs, tone: "flat" };
}

/** Basis points as the percentage the rules show: 150 → "۱٫۵٪". */
export function bpText(bp: number): string {
  return toPersianDecimal(bpToPercentText(bp)) + "٪";
}

const amountOf = (text: string): bigint | null => (/^\d+$/.test(String(text ?? "").trim()) ? BigInt(text.trim()) : null);

/**
 * What buying the lines back costs at today's buying rates: the sum of the
 * engine's buy-back totals, or null when a line has no rule, its commodity no
 * buying rate, or that rate is stale.
 */
export function buyBackTotal(
  lines: { itemId: EntityId; qty: string }[],
  rules: readonly RateRule[],
  board: readonly RateBoardRow[],
): bigint | null {
  let total = 0n;
  for (const line of lines) {
    const rule = rules.find((r) => String(r.itemId) === String(line.itemId));
    const row = rule && board.find((b) => b.code === rule.code);
    const buy = row ? amountOf(row.buy) : null;
    if (!rule || !row || row.stale || buy === null || buy <= 0n) return null;
    total += dailyPriceEngine.buyBack(line.qty, buy, rule.buyDeductionBp).total;
  }
  return total;
}
