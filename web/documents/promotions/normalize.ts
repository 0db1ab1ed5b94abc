import type { Promotion, PromotionKind, PromotionTier } from "@/framework/promotions";
import type { IsoDate } from "@/framework/value";

/** A covered item with its name, as the list rows carry it. */
export interface PromotionItemRef {
  id: string;
  name: string;
}

/**
 * A promotion as the service sends it (GET /promotions, GET /promotions/active):
 * `amount` and `minTotal` are decimal strings (or numbers), `items` only on list rows.
 */
export interface PromotionRow {
  id: string;
  name: string;
  kind: PromotionKind;
  priority: number;
  isActive: boolean;
  membersOnly: boolean;
  startsOn: IsoDate | null;
  endsOn: IsoDate | null;
  weekdays: number[];
  fromMinute: number | null;
  toMinute: number | null;
  allItems: boolean;
  itemIds: string[];
  items?: PromotionItemRef[];
  categoryIds: string[];
  percentBp: number | null;
  amount: string | number | bigint | null;
  buyQty: number | null;
  getQty: number | null;
  tiers: PromotionTier[];
  minTotal: string | number | bigint | null;
}

function toBig(value: string | number | bigint | null | undefined): bigint | null {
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
    amount: toBig(row.amount),
    minTotal: toBig(row.minTotal),
  };
}
