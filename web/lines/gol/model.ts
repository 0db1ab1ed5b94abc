import type { BadgeTone } from "@/frame/ui";

export type FlowerOrderType = "bouquet" | "wreath" | "basket" | "box" | "plant";

/** The kinds of order, in the order of the select ("bouquet" first, the default). */
export const FLOWER_ORDER_TYPES: ReadonlyArray<{ value: FlowerOrderType; label: string }> = [
  { value: "bouquet", label: "دسته‌گل" },
  { value: "wreath", label: "تاج‌گل" },
  { value: "basket", label: "سبد گل" },
  { value: "box", label: "باکس گل" },
  { value: "plant", label: "گلدان و گیاه" },
];

export type FlowerOrderStatus = "pending" | "arranging" | "out" | "delivered" | "cancelled";

/** The statuses of an order with their badge and the next step from each. */
export const FLOWER_ORDER_STATUSES: Readonly<
  Record<FlowerOrderStatus, { label: string; tone: BadgeTone; next: { to: FlowerOrderStatus; label: string } | null }>
> = {
  pending: { label: "ثبت شده", tone: "neutral", next: { to: "arranging", label: "شروع چیدمان" } },
  arranging: { label: "در حال چیدمان", tone: "blue", next: { to: "out", label: "ارسال" } },
  out: { label: "در مسیر ارسال", tone: "amber", next: { to: "delivered", label: "تحویل شد" } },
  delivered: { label: "تحویل شد", tone: "green", next: null },
  cancelled: { label: "لغو", tone: "neutral", next: null },
};

export type FreshnessState = "fresh" | "last-day" | "expired";

/** The freshness of a batch, with its badge. */
export const FRESHNESS_STATES: Readonly<Record<FreshnessState, { label: string; tone: BadgeTone }>> = {
  fresh: { label: "تازه", tone: "green" },
  "last-day": { label: "روز آخر", tone: "amber" },
  expired: { label: "پژمرده", tone: "red" },
};

/** One batch of cut flowers on hand. */
export interface FreshBatch {
  itemId: string;
  name: string;
  batchNo: string;
  qty: number;
  salePrice: string;
  state: FreshnessState;
  daysLeft: number;
}

/** The stems to write off: the stems of the wilted batches only. */
export function wiltedCount(rows: readonly FreshBatch[]): number {
  return rows.reduce((sum, r) => (r.state === "expired" ? sum + Number(r.qty) : sum), 0);
}
