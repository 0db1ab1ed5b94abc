import { applyBp, mulScaled, previewQtyThousandths, type IsoDate } from "@/framework/value";

export const PROMOTION_KINDS = ["percent", "amount", "fixed-price", "bxgy", "tiered", "basket"] as const;
export type PromotionKind = (typeof PROMOTION_KINDS)[number];

export const PROMOTION_LABELS: Record<PromotionKind, string> = {
  percent: "درصد تخفیف",
  amount: "مبلغ تخفیف هر عدد",
  "fixed-price": "قیمت ویژه",
  bxgy: "N بخر M ببر",
  tiered: "تخفیف پلکانی حجمی",
  basket: "تخفیف سبد خرید",
};

/** Tie-break between rules of equal priority (lower goes first). */
export const PROMOTION_KIND_ORDER: Record<PromotionKind, number> = {
  bxgy: 0,
  tiered: 1,
  "fixed-price": 2,
  percent: 3,
  amount: 4,
  basket: 5,
};

/** The week as the pages list it, from Saturday; `day` is 0 for Sunday to 6 for Saturday. */
export const WEEKDAYS: readonly { day: number; label: string }[] = [
  { day: 6, label: "شنبه" },
  { day: 0, label: "یکشنبه" },
  { day: 1, label: "دوشنبه" },
  { day: 2, label: "سه‌شنبه" },
  { day: 3, label: "چهارشنبه" },
  { day: 4, label: "پنجشنبه" },
  { day: 5, label: "جمعه" },
];

export interface PromotionTier {
  /** Quantity in whole units; fractions allowed. */
  minQty: number | string;
  percentBp: number;
}

/**
 * What a promotion rule says, as the service stores it and the editor sends
 * it; `Money` is how its money fields (`amount`, `minTotal`) are held.
 */
export interface PromotionRule<Money = bigint | null> {
  name: string;
  kind: PromotionKind;
  priority: number;
  isActive: boolean;
  membersOnly: boolean;
  startsOn: IsoDate | null;
  endsOn: IsoDate | null;
  weekdays: readonly number[];
  fromMinute: number | null;
  toMinute: number | null;
  allItems: boolean;
  itemIds: readonly string[];
  categoryIds: readonly string[];
  percentBp: number | null;
  amount: Money;
  buyQty: number | null;
  getQty: number | null;
  tiers: readonly PromotionTier[];
  minTotal: Money;
}

/** An automatic promotion rule, with `amount` and `minTotal` as big integers. */
export interface Promotion extends PromotionRule {
  id: string;
}

/** A moment in the business's time zone. */
export interface PromotionClock {
  /** The Gregorian day, yyyy-mm-dd. */
  date: IsoDate;
  /** 0 Sunday to 6 Saturday. */
  weekday: number;
  /** hour × 60 + minute, 0 to 1439. */
  minute: number;
}

export interface CartLine {
  itemId: string | null;
  categoryId: string | null;
  /** Quantity in thousandths. */
  qty: bigint;
  unitPrice: bigint;
  /** The cashier gave the line a discount by hand: it takes no promotion. */
  manual: boolean;
  /**
   * The rials the cashier took off this line by hand, when known. The basket
   * discount never exceeds what is left of the cart after these, so that the
   * document's invoice discount stays within range.
   */
  manualDiscount?: bigint | null;
}

export interface PromotionLineResult {
  discount: bigint;
  promotionId: string | null;
  label: string | null;
}

export interface PromotionBasketResult {
  discount: bigint;
  promotionId: string;
  label: string;
}

export interface PromotionResult {
  lines: PromotionLineResult[];
  basket: PromotionBasketResult | null;
  total: bigint;
}

const WEEKDAY_NUMBERS: Record<string, number> = { Sun: 0, Mon: 1, Tue: 2, Wed: 3, Thu: 4, Fri: 5, Sat: 6 };

// A formatter is costly to build (the first one tens of milliseconds): one per zone, kept for the page's life.
const clockFormats = new Map<string, Intl.DateTimeFormat>();

function clockFormat(timeZone: string): Intl.DateTimeFormat {
  let f = clockFormats.get(timeZone);
  if (!f) {
    f = new Intl.DateTimeFormat("en-US", {
      timeZone,
      hourCycle: "h23",
      year: "numeric",
      month: "2-digit",
      day: "2-digit",
      hour: "2-digit",
      minute: "2-digit",
      weekday: "short",
    });
    clockFormats.set(timeZone, f);
  }
  return f;
}

/** The clock of an instant (default now) in a time zone (default "Asia/Tehran"). */
export function clockIn(at: Date | number = new Date(), timeZone = "Asia/Tehran"): PromotionClock {
  const parts = clockFormat(timeZone).formatToParts(at instanceof Date ? at : new Date(at));
  const get = (type: Intl.DateTimeFormatPartTypes) => parts.find((p) => p.type === type)?.value ?? "";
  const hour = Number(get("hour")) % 24;
  return {
    date: `${get("year").padStart(4, "0")}-${get("month")}-${get("day")}`,
    weekday: WEEKDAY_NUMBERS[get("weekday")] ?? 0,
    minute: hour * 60 + Number(get("minute")),
  };
}

/** Whether a rule is in force at the clock's moment for this customer. */
export function promotionApplies(p: Promotion, clock: PromotionClock, member = false): boolean {
  if (!p.isActive) return false;
  if (p.membersOnly && !member) return false;
  if (p.startsOn && clock.date < p.startsOn) return false;
  if (p.endsOn && clock.date > p.endsOn) return false;
  const days = p.weekdays ?? [];
  if (days.length > 0 && !days.includes(clock.weekday)) return false;
  const from = p.fromMinute;
  const to = p.toMinute;
  if (from === null || from === undefined || to === null || to === undefined || from === to) return true;
  if (from < to) return clock.minute >= from && clock.minute < to;
  return clock.minute >= from || clock.minute < to;
}

/**
 * Why a rule can never take anything off a cart, read as `evaluatePromotions`
 * reads it; null when some cart at some moment would take it. A rule that is
 * switched off is not judged here (it is off, not faulty).
 * - "no-percent": a percent rule without a percentage above zero;
 * - "no-amount": an amount rule without an amount above zero, a fixed price
 *   without a price, a basket rule with neither a percentage nor an amount;
 * - "no-buy-get": buy N get M with N or M below one;
 * - "no-tier": a tiered rule without a tier above zero percent;
 * - "no-items": a rule on items that covers no item and no group;
 * - "dates-reversed": the last day comes before the first.
 */
export type PromotionFault = "no-percent" | "no-amount" | "no-buy-get" | "no-tier" | "no-items" | "dates-reversed";

export function promotionFault(p: PromotionRule): PromotionFault | null {
  const bp = p.percentBp ?? 0;
  const amount = p.amount ?? null;
  switch (p.kind) {
    case "percent":
      if (bp <= 0) return "no-percent";
      break;
    case "amount":
      if (amount === null || amount <= 0n) return "no-amount";
      break;
    case "fixed-price":
      if (amount === null) return "no-amount";
      break;
    case "bxgy":
      if (Math.floor(p.buyQty ?? 0) < 1 || Math.floor(p.getQty ?? 0) < 1) return "no-buy-get";
      break;
    case "tiered":
      if (!(p.tiers ?? []).some((t) => t.percentBp > 0)) return "no-tier";
      break;
    case "basket":
      // A percentage, when given, decides alone; else the amount.
      if (bp !== 0 ? bp < 0 : amount === null || amount <= 0n) return "no-amount";
      break;
  }
  if (p.kind !== "basket" && !p.allItems && (p.itemIds ?? []).length === 0 && (p.categoryIds ?? []).length === 0) return "no-items";
  if (p.startsOn && p.endsOn && p.endsOn < p.startsOn) return "dates-reversed";
  return null;
}

function byPrecedence(a: Promotion, b: Promotion): number {
  if (a.priority !== b.priority) return b.priority - a.priority;
  const k = PROMOTION_KIND_ORDER[a.kind] - PROMOTION_KIND_ORDER[b.kind];
  if (k !== 0) return k;
  return a.id < b.id ? -1 : a.id > b.id ? 1 : 0;
}

const min = (a: bigint, b: bigint) => (a < b ? a : b);

/**
 * Buy N get M: free units per eligible line (indices into `gross`), or null
 * when no unit falls free. Units are ordered dearest first, equal prices in
 * line order; in each whole group of N + M units the last M are free.
 */
function buyGetFree(
  lines: readonly CartLine[],
  eligible: readonly number[],
  buy: bigint,
  get: bigint,
): Map<number, bigint> | null {
  const runs = eligible
    .filter((i) => lines[i].qty % 1000n === 0n)
    .map((i) => ({ i, count: lines[i].qty / 1000n, price: lines[i].unitPrice }))
    .sort((a, b) => (a.price === b.price ? a.i - b.i : a.price > b.price ? -1 : 1));
  const group = buy + get;
  const units = runs.reduce((s, r) => s + r.count, 0n);
  const limit = (units / group) * group;
  // Free positions among the first x units of the list.
  const freeBefore = (x: bigint) => {
    const y = min(x, limit);
    const rest = y % group;
    return (y / group) * get + (rest > buy ? rest - buy : 0n);
  };
  const out = new Map<number, bigint>();
  let start = 0n;
  let anyFree = false;
  for (const r of runs) {
    const free = freeBefore(start + r.count) - freeBefore(start);
    out.set(r.i, (out.get(r.i) ?? 0n) + free);
    if (free > 0n) anyFree = true;
    start += r.count;
  }
  return anyFree ? out : null;
}

/**
 * Applies the rules in force to a cart: one rule per line, highest priority
 * first, and the single best basket discount on top.
 */
export function evaluatePromotions(
  lines: readonly CartLine[],
  promotions: readonly Promotion[],
  clock: PromotionClock,
  member = false,
): PromotionResult {
  const gross = lines.map((l) => mulScaled(l.unitPrice, l.qty, 3, "half-up"));
  const result: PromotionLineResult[] = lines.map(() => ({ discount: 0n, promotionId: null, label: null }));
  const claimed = lines.map(() => false);
  const claim = (i: number, p: Promotion, discount: bigint) => {
    claimed[i] = true;
    result[i] = { discount, promotionId: p.id, label: p.name };
  };

  const inForce = promotions.filter((p) => promotionApplies(p, clock, member)).sort(byPrecedence);

  for (const p of inForce) {
    if (p.kind === "basket") continue;
    const itemIds = p.itemIds ?? [];
    const categoryIds = p.categoryIds ?? [];
    const eligible = lines
      .map((_, i) => i)
      .filter((i) => {
        const l = lines[i];
        if (claimed[i] || l.itemId === null || l.itemId === undefined || l.manual || gross[i] <= 0n) return false;
        return (
          p.allItems ||
          itemIds.includes(l.itemId) ||
          (l.categoryId !== null && l.categoryId !== undefined && categoryIds.includes(l.categoryId))
        );
      });
    if (eligible.length === 0) continue;

    if (p.kind === "bxgy") {
      const buy = BigInt(Math.floor(p.buyQty ?? 0));
      const get = BigInt(Math.floor(p.getQty ?? 0));
      if (buy < 1n || get < 1n) continue;
      const free = buyGetFree(lines, eligible, buy, get);
      if (!free) continue;
      for (const [i, count] of free) claim(i, p, count * lines[i].unitPrice);
      continue;
    }

    if (p.kind === "tiered") {
      const q = eligible.reduce((s, i) => s + lines[i].qty, 0n);
      let best: { min: bigint; percentBp: number } | null = null;
      for (const t of p.tiers ?? []) {
        const threshold = previewQtyThousandths(t.minQty);
        if (threshold <= q && (best === null || threshold > best.min)) best = { min: threshold, percentBp: t.percentBp };
      }
      if (!best || best.percentBp <= 0) continue;
      for (const i of eligible) claim(i, p, applyBp(gross[i], best.percentBp, "half-up"));
      continue;
    }

    for (const i of eligible) {
      const l = lines[i];
      let d = 0n;
      if (p.kind === "percent") d = applyBp(gross[i], p.percentBp ?? 0, "half-up");
      else if (p.kind === "amount") d = mulScaled(p.amount ?? 0n, l.qty, 3, "half-up");
      else if (p.kind === "fixed-price" && p.amount !== null && p.amount !== undefined && p.amount < l.unitPrice) {
        d = gross[i] - mulScaled(p.amount, l.qty, 3, "half-up");
      }
      d = min(d, gross[i]);
      if (d > 0n) claim(i, p, d);
    }
  }

  // The basket is figured on the lines before their manual discounts, but it
  // may not take off more than the manual discounts leave of the cart.
  const f = gross.reduce((s, g, i) => s + g - result[i].discount, 0n);
  const manual = lines.reduce((s, l) => s + (l.manualDiscount && l.manualDiscount > 0n ? l.manualDiscount : 0n), 0n);
  const left = f - manual;
  let basket: PromotionBasketResult | null = null;
  for (const p of inForce) {
    if (p.kind !== "basket") continue;
    if (f <= 0n || (p.minTotal ?? 0n) > f) continue;
    let d = p.percentBp ? applyBp(f, p.percentBp, "half-up") : (p.amount ?? 0n);
    d = min(min(d, f), left);
    if (d > 0n && (basket === null || d > basket.discount)) {
      basket = { discount: d, promotionId: p.id, label: p.name };
    }
  }

  const total = result.reduce((s, l) => s + l.discount, 0n) + (basket?.discount ?? 0n);
  return { lines: result, basket, total };
}
