import { formatMeasure, readLineNumber } from "@/framework/value";

/** A price tier of a carton item: the price per carton from `minCartons` cartons on. */
export interface CartonTier {
  minCartons: number;
  cartonPrice: string;
}

/** A carton item as the wholesale pages list it. */
export interface CartonItem {
  id: string;
  name: string;
  code: string | null;
  perCarton: number;
  stockCartons: number;
  stockPieces: number;
  piecePrice: string;
  tiers: CartonTier[];
}

/** A row of the tier editor: the minimum as typed and the price as entered. */
export interface TierRow {
  min: string;
  price: bigint | null;
}

/**
 * Reads a number typed on the wholesale pages: Persian digits folded, "٫" and
 * "/" read as the decimal point, "," and "٬" dropped, the text trimmed. Empty
 * reads null; text that is no number is refused with the reader's message.
 */
export const readWholesaleNumber = (text: string) => readLineNumber(text, 3);

export const TIER_MESSAGES = {
  min: "حداقل تعداد هر پله باید مثبت باشد",
  price: "قیمت هر پله باید مثبت باشد",
  repeated: "حداقل تعداد پله‌ها تکراری است",
  rising: "قیمت پله بالاتر نباید از پله پایین‌تر بیشتر باشد",
} as const;

/**
 * The tiers of the editor's rows: rows with a minimum above 0 and a price
 * above 0 are kept (others dropped quietly), then checked in order of their
 * minimum; the first failure is the error. A minimum that is no number is
 * refused with the reader's message rather than dropped.
 */
export function readTiers(rows: readonly TierRow[]): { tiers: CartonTier[]; error: string | null } {
  const kept: CartonTier[] = [];
  for (const row of rows) {
    const min = readWholesaleNumber(row.min);
    if (!min.ok) return { tiers: [], error: min.error };
    if (min.value === null || min.value <= 0 || row.price === null || row.price === 0n) continue;
    kept.push({ minCartons: min.value, cartonPrice: row.price.toString() });
  }
  const tiers = [...kept].sort((a, b) => a.minCartons - b.minCartons);
  for (let i = 0; i < tiers.length; i++) {
    const tier = tiers[i];
    const price = BigInt(tier.cartonPrice);
    if (!(tier.minCartons > 0)) return { tiers, error: TIER_MESSAGES.min };
    if (price <= 0n) return { tiers, error: TIER_MESSAGES.price };
    if (i === 0) continue;
    const previous = tiers[i - 1];
    if (tier.minCartons === previous.minCartons) return { tiers, error: TIER_MESSAGES.repeated };
    if (price > BigInt(previous.cartonPrice)) return { tiers, error: TIER_MESSAGES.rising };
  }
  return { tiers, error: null };
}

/** A row of the wholesale sale: the chosen item and the counts as typed. */
export interface SaleRow {
  itemId: string;
  cartons: string;
  pieces: string;
}

export type SaleLine = { itemId: string; cartons: number; pieces?: number };

/**
 * A sale row as the order sends it, or null when it does not count (no item,
 * or neither cartons nor pieces above 0). Cartons are whole; pieces go as
 * read, left out at 0. A count that is no number, or a fraction of a carton,
 * refuses the row (`error`).
 */
export function readSaleRow(row: SaleRow): { line: SaleLine | null; error: string | null } {
  const cartons = readLineNumber(row.cartons, 0);
  const pieces = readWholesaleNumber(row.pieces);
  const error = !cartons.ok ? cartons.error : !pieces.ok ? pieces.error : null;
  if (error || !cartons.ok || !pieces.ok) return { line: null, error };
  const c = cartons.value ?? 0;
  const p = pieces.value ?? 0;
  if (row.itemId === "" || (c <= 0 && p <= 0)) return { line: null, error: null };
  return { line: { itemId: row.itemId, cartons: c, ...(p > 0 ? { pieces: p } : {}) }, error: null };
}

/** A person we both buy from and sell to, with both sides of the account. */
export interface TradePartner {
  id: string;
  displayName: string;
  partner: boolean;
  mobile: string | null;
  receivable: string;
  payable: string;
  net: string;
  chequesIn: string;
  chequesOut: string;
  nettable: string;
}

/** The service's pricing of a wholesale order. */
export interface WholesalePreview {
  applied: Array<{ itemId: string; cartonPrice: string; tier: number | null }>;
  partner: boolean;
  subtotal: string;
  taxTotal: string;
  total: string;
}

/** A count grouped with "," in Persian digits. */
export const groupedCount = (n: number | string) => formatMeasure(n, { maxDecimals: 3, grouped: true });
