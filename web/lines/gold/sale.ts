import { isValidGoldWeight, normalizeGoldDigits, readFineness } from "./vocabulary";

export const GOLD_COINS: { code: string; label: string }[] = [
  { code: "coin-emami", label: "سکه امامی" },
  { code: "coin-half", label: "نیم سکه" },
  { code: "coin-quarter", label: "ربع سکه" },
  { code: "coin-gram", label: "سکه گرمی" },
];

export const coinLabel = (code: string) => GOLD_COINS.find((c) => c.code === code)?.label ?? code;

export interface CoinEntry {
  code: string;
  qty: string;
}

export interface OldGoldRow {
  key: number;
  weight: string;
  karat: string;
}

export interface GoldBasket {
  tags: string[];
  coins: CoinEntry[];
  old: { weight: string; karat: number }[];
}

export interface GoldQuote {
  rate: { sell: string; buy: string; at: string } | null;
  pieces: {
    tag: string;
    kind: string;
    title: string;
    source: string;
    weight: string;
    karat: number | string;
    gold: string;
    wage: string;
    profit: string;
    stone: string;
    vat: string;
    total: string;
  }[];
  coins: { code: string; qty: string; total: string }[];
  old: { weight750: string; deduction: string; total: string }[];
  saleTotal: string;
  buyTotal: string;
  net: string;
}

export interface GoldSaleAnswer {
  sale: { id: string | number; number: string | number };
  purchase: { id: string | number; number: string | number } | null;
}

/** A scanned or typed tag as the pieces carry it: Latin digits, upper case; empty when blank. */
export const tagCode = (text: string) => normalizeGoldDigits(text).toUpperCase();

/** The tags with `text` added at the end, unless it is blank or already there. */
export function addTag(tags: readonly string[], text: string): string[] {
  const tag = tagCode(text);
  return tag === "" || tags.includes(tag) ? [...tags] : [...tags, tag];
}

/** A coin count as sent: Latin digits; null unless whole and above zero. */
export function coinQty(text: string): string | null {
  const t = normalizeGoldDigits(text);
  return /^\d+$/.test(t) && /[1-9]/.test(t) ? t : null;
}

/** The coins with `code` set to `qty`, any earlier entry of it dropped and the new one last. */
export function setCoin(coins: readonly CoinEntry[], code: string, qty: string): CoinEntry[] {
  return [...coins.filter((c) => c.code !== code), { code, qty }];
}

/** The old-gold rows sent: only those with a valid weight, in row order. */
export function oldGoldSent(rows: readonly OldGoldRow[]): GoldBasket["old"] {
  return rows.filter((r) => isValidGoldWeight(r.weight)).map((r) => ({ weight: normalizeGoldDigits(r.weight), karat: readFineness(r.karat) }));
}

/** For each row, the index of its entry among those sent, or null when it is not sent. */
export function sentIndexes(rows: readonly OldGoldRow[]): (number | null)[] {
  let next = 0;
  return rows.map((r) => (isValidGoldWeight(r.weight) ? next++ : null));
}
