import type { Promotion, PromotionRule } from "@/framework/promotions";

/** A covered item with its name, as the list rows carry it. */
export interface PromotionItemRef {
  id: string;
  name: string;
}

/** A money field as the service sends it: a decimal string or a number. */
export type WireMoney = string | number | bigint | null;

/**
 * A promotion as the service sends it (GET /promotions, GET /promotions/active):
 * `amount` and `minTotal` are decimal strings (or numbers), `items` only on list rows.
 */
export interface PromotionRow extends PromotionRule<WireMoney> {
  id: string;
  items?: PromotionItemRef[];
}

/** A money field of the wire as a big integer; missing or empty is null. */
export function wireMoney(value: WireMoney | undefined): bigint | null {
  if (value === null || value === undefined || value === "") return null;
  return BigInt(value);
}

/** The wire row with `amount` and `minTotal` as big integers (null stays null). */
export function normalizePromotion(row: PromotionRow): Promotion & { items?: PromotionItemRef[] } {
  return {
    ...row,
    weekdays: row.weekdays ?? [],
    itemIds: row.itemIds ?? [],
    categoryIds: row.categoryIds ?? [],
    tiers: row.tiers ?? [],
    amount: wireMoney(row.amount),
    minTotal: wireMoney(row.minTotal),
  };
}
