import { parseScaled } from "@/framework/value";
import { brokerageRate, thousandthsToText3 } from "./rules";
import type { Instant } from "./rental";

export const KITCHEN_STATUSES = ["new", "preparing", "ready", "served", "cancelled"] as const;
export type KitchenStatus = (typeof KITCHEN_STATUSES)[number];
export const KITCHEN_LABEL: Record<KitchenStatus, string> = {
  new: "جدید",
  preparing: "در حال آماده‌سازی",
  ready: "آماده",
  served: "سرو شد",
  cancelled: "لغو",
};

const KITCHEN_NEXT: Record<KitchenStatus, readonly KitchenStatus[]> = {
  new: ["preparing", "ready", "cancelled"],
  preparing: ["ready", "cancelled"],
  ready: ["served"],
  served: [],
  cancelled: [],
};

export const ORDER_TYPES = ["dine-in", "takeaway", "delivery"] as const;
export type OrderType = (typeof ORDER_TYPES)[number];
export const ORDER_TYPE_LABEL: Record<OrderType, string> = {
  "dine-in": "سالن",
  takeaway: "بیرون‌بر",
  delivery: "پیک",
};

export const MENU_CLASSES = ["star", "plowhorse", "puzzle", "dog"] as const;
export type MenuClass = (typeof MENU_CLASSES)[number];
export const MENU_CLASS_LABEL: Record<MenuClass, string> = {
  star: "ستاره (پرفروش و پرسود)",
  plowhorse: "اسب کاری (پرفروش، کم‌سود)",
  puzzle: "معما (کم‌فروش، پرسود)",
  dog: "ضعیف (کم‌فروش و کم‌سود)",
};

/** A quantity of an ingredient as decimal text with up to three fraction digits. */
export interface IngredientQty {
  itemId: string;
  qty: string;
}

export interface ModifierOption {
  name: string;
  price: bigint;
  ingredients?: IngredientQty[];
}

export interface ModifierGroup {
  id: string;
  name: string;
  minSelect: number;
  maxSelect: number;
  options: ModifierOption[];
}

export interface ModifierChoice {
  groupId: string;
  options: string[];
}

export interface ChosenModifier {
  group: string;
  option: string;
  price: bigint;
}

export interface AppliedModifiers {
  price: bigint;
  label: string;
  ingredients: IngredientQty[];
  chosen: ChosenModifier[];
}

export interface Recipe {
  ingredients: IngredientQty[];
  /** Portions the recipe makes; below 1 counts as 1. */
  yields: number;
}

export interface SoldLine {
  qty: string;
  recipe?: Recipe | null;
}

export interface DeliveryZone {
  name: string;
  fee: bigint;
  freeAbove?: bigint | null;
}

export interface MenuItemSales {
  price: bigint;
  cost: bigint;
  /** Quantity sold. */
  sold: number;
}

export type ClassifiedMenuItem<T extends MenuItemSales> = T & {
  margin: bigint;
  /** Share of all dishes sold, in per cent with one decimal. */
  share: number;
  /** Cost as a percentage of price with one decimal (truncated), null for a price of 0. */
  foodCostPct: number | null;
  cls: MenuClass;
};

/** Sub-recipes nest at most four levels; this also stops cycles. */
const MAX_RECIPE_DEPTH = 4;

function canKitchenMove(from: string, to: string): boolean {
  return (KITCHEN_NEXT[from as KitchenStatus] ?? []).includes(to as KitchenStatus);
}

function nextKitchen(from: string): KitchenStatus[] {
  return [...(KITCHEN_NEXT[from as KitchenStatus] ?? [])];
}

function applyModifiers(groups: readonly ModifierGroup[], choices: readonly ModifierChoice[]): AppliedModifiers {
  if (choices.some((c) => !groups.some((g) => g.id === c.groupId))) {
    throw new Error("گروه افزودنی برای این قلم تعریف نشده است");
  }
  let price = 0n;
  const ingredients: IngredientQty[] = [];
  const chosen: ChosenModifier[] = [];
  for (const group of groups) {
    const choice = choices.find((c) => c.groupId === group.id);
    const names = [...new Set(choice?.options ?? [])];
    if (names.length < group.minSelect) throw new Error(`از «${group.name}» حداقل ${group.minSelect} مورد انتخاب کنید`);
    if (names.length > group.maxSelect) throw new Error(`از «${group.name}» حداکثر ${group.maxSelect} مورد مجاز است`);
    for (const name of names) {
      const option = group.options.find((o) => o.name === name);
      if (!option) throw new Error(`گزینه «${name}» در «${group.name}» نیست`);
      price += option.price;
      ingredients.push(...(option.ingredients ?? []));
      chosen.push({ group: group.name, option: option.name, price: option.price });
    }
  }
  return { price, label: chosen.map((c) => c.option).join("، "), ingredients, chosen };
}

function portions(recipe: Recipe): number {
  return Math.max(1, recipe.yields);
}

/** Thousandths of a recipe quantity; recipe quantities may be handled as plain numbers. */
function qtyThousandths(text: string): number {
  return Number(parseScaled(text, 3));
}

/** Raw ingredients of `qty` of an item, expanding sub-recipes. */
function explodeRecipe(
  itemId: string,
  qty: string,
  recipes: Readonly<Record<string, Recipe | undefined>>,
  depth = 0,
): IngredientQty[] {
  const recipe = recipes[itemId];
  if (!recipe) return depth === 0 ? [] : [{ itemId, qty }];
  if (depth >= MAX_RECIPE_DEPTH) throw new Error("رسپی زنجیره‌ای بیش از حد تودرتو یا دوری است");
  const q = qtyThousandths(qty);
  const out: IngredientQty[] = [];
  for (const ing of recipe.ingredients) {
    const sub = Math.trunc((q * qtyThousandths(ing.qty)) / 1000 / portions(recipe));
    out.push(...explodeRecipe(ing.itemId, thousandthsToText3(sub), recipes, depth + 1));
  }
  return out;
}

function sumByItem(entries: Iterable<[string, number]>): IngredientQty[] {
  const totals = new Map<string, number>();
  for (const [itemId, th] of entries) totals.set(itemId, (totals.get(itemId) ?? 0) + th);
  return [...totals]
    .filter(([, th]) => th > 0)
    .map(([itemId, th]) => ({ itemId, qty: thousandthsToText3(th) }));
}

/** Ingredients used by sold lines, from their recipes' direct ingredients. */
function consumption(lines: readonly SoldLine[]): IngredientQty[] {
  const used: [string, number][] = [];
  for (const line of lines) {
    if (!line.recipe) continue;
    const q = qtyThousandths(line.qty);
    for (const ing of line.recipe.ingredients) {
      used.push([ing.itemId, Math.round((qtyThousandths(ing.qty) * q) / 1000 / portions(line.recipe))]);
    }
  }
  return sumByItem(used);
}

/** One line per item, in first-seen order, keeping positive sums. */
function mergeLines(lines: readonly IngredientQty[]): IngredientQty[] {
  return sumByItem(lines.map((l) => [l.itemId, qtyThousandths(l.qty)] as [string, number]));
}

function serviceCharge(amount: bigint, rate: number | bigint): bigint {
  return brokerageRate(amount, rate);
}

/** Equal shares; the first (amount mod n) shares get one rial more. */
function splitEqually(amount: bigint, people: number): bigint[] {
  if (!Number.isInteger(people) || people < 1) throw new Error("تعداد نفرات باید دست‌کم یک باشد");
  const n = BigInt(people);
  const share = amount / n;
  const extra = amount % n;
  return Array.from({ length: people }, (_, i) => (BigInt(i) < extra ? share + 1n : share));
}

function deliveryFee(zones: readonly DeliveryZone[], zoneName: string, orderTotal: bigint): bigint {
  const zone = zones.find((z) => z.name === zoneName);
  if (!zone) throw new Error(`محدوده «${zoneName}» تعریف نشده است`);
  if (zone.freeAbove !== undefined && zone.freeAbove !== null && orderTotal >= zone.freeAbove) return 0n;
  return zone.fee;
}

function minutesSince(at: Instant, now: Instant = new Date()): number {
  const t = (x: Instant) => (x instanceof Date ? x.getTime() : new Date(x).getTime());
  return Math.max(0, Math.floor((t(now) - t(at)) / 60_000));
}

/** The menu-engineering matrix with the 70 % popularity rule. */
function menuEngineering<T extends MenuItemSales>(items: readonly T[]): ClassifiedMenuItem<T>[] {
  // Quantities sold are held in thousandths so the sums stay exact.
  const soldTh = items.map((it) => BigInt(Math.round(it.sold * 1000)));
  const totalTh = soldTh.reduce((s, x) => s + x, 0n);
  const weighted = items.reduce((s, it, i) => s + (it.price - it.cost) * soldTh[i], 0n);
  const averageMargin = totalTh === 0n ? 0n : weighted / totalTh;
  const n = BigInt(items.length);
  return items.map((it, i) => {
    const margin = it.price - it.cost;
    // share ≥ 0.7 ÷ n, compared exactly as sold × n × 10 ≥ 7 × total.
    const popular = soldTh[i] > 0n && soldTh[i] * n * 10n >= 7n * totalTh;
    const high = margin >= averageMargin;
    const cls: MenuClass = popular ? (high ? "star" : "plowhorse") : high ? "puzzle" : "dog";
    return {
      ...it,
      margin,
      share: totalTh === 0n ? 0 : Math.round(Number((soldTh[i] * 1000n * 1000n) / totalTh) / 1000) / 10,
      foodCostPct: it.price === 0n ? null : Number((1000n * it.cost) / it.price) / 10,
      cls,
    };
  });
}

/** Order and kitchen vocabularies, modifiers, recipes, bill splitting and menu engineering. */
export const tableServiceEngine = {
  KITCHEN_STATUSES,
  KITCHEN_LABEL,
  ORDER_TYPES,
  ORDER_TYPE_LABEL,
  MENU_CLASS_LABEL,
  canKitchenMove,
  nextKitchen,
  applyModifiers,
  explodeRecipe,
  consumption,
  mergeLines,
  serviceCharge,
  splitEqually,
  deliveryFee,
  minutesSince,
  menuEngineering,
} as const;
