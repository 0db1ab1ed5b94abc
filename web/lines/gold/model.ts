import type { RateBoardRow } from "@/archetypes/rates";
import { engineQtyAmount } from "@/framework/value";
import { gold18Milligrams, isValidGoldWeight, normalizeGoldDigits } from "./vocabulary";

export type Id = string | number;

export const GOLD_ACCOUNTS_KEY = ["gold-accounts"] as const;
export const GOLD_ACCOUNT_KEY = ["gold-account"] as const;
export const GOLD_PIECES_KEY = ["gold-pieces"] as const;
export const GOLD_QUOTE_KEY = ["gold-quote"] as const;

/** The rate board's row of 18-carat gold. */
export const GOLD18_CODE = "gold18";

export type GoldTxnKind = "deposit" | "withdraw" | "sell" | "buy";

export const GOLD_TXN_KINDS: { value: GoldTxnKind; label: string }[] = [
  { value: "deposit", label: "سپرده طلا" },
  { value: "withdraw", label: "برداشت طلا" },
  { value: "sell", label: "فروش گرم به مغازه" },
  { value: "buy", label: "خرید گرم از مغازه" },
];

export const txnKindLabel = (kind: string) => GOLD_TXN_KINDS.find((k) => k.value === kind)?.label ?? kind;

export interface GoldAccountRow {
  personId: Id;
  person: { displayName: string; mobile: string | null } | null;
  grams: string;
  count: number;
}

export interface GoldTxn {
  id: Id;
  createdAt: string;
  kind: string;
  grams: string;
  rate: string | null;
  amount: string | null;
  note: string;
  invoiceId: Id | null;
}

export interface GoldAccount {
  balance: string;
  txns: GoldTxn[];
}

const rialOrNull = (text: string | null | undefined): bigint | null =>
  typeof text === "string" && /^\d+$/.test(text.trim()) ? BigInt(text.trim()) : null;

/**
 * The day's rate an exchange uses: the shop buys the person's grams at the
 * board's buying rate and sells grams at its selling rate; null without one.
 */
export function exchangeRate(board: readonly RateBoardRow[] | undefined, kind: GoldTxnKind): bigint | null {
  const row = board?.find((r) => r.code === GOLD18_CODE);
  if (!row) return null;
  return rialOrNull(kind === "sell" ? row.buy : kind === "buy" ? row.sell : null);
}

/** The money of an exchange: 18-carat milligrams × rate ÷ 1000, a half up. */
export function exchangeAmount(weight: string, fineness: string, rate: bigint | null): bigint {
  return engineQtyAmount(gold18Milligrams(weight, fineness), rate ?? 0n);
}

/** A typed weight as the service takes it, or null when not valid. */
export function weightText(text: string): string | null {
  return isValidGoldWeight(text) ? normalizeGoldDigits(text) : null;
}


