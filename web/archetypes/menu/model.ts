import { tableServiceEngine, type MenuClass } from "@/framework/engines";
import { formatMoney, joinParts, readTypedNumber, toPersianDecimal, toPersianDigits, type TypedNumber, serviceRialOrZero } from "@/framework/value";
import type { EntityId } from "@/shared/vocabulary";
import type { ItemCategory } from "@/shared/lookups";
import type { ModifierGroup, ModifierOption } from "@/archetypes/table";

export const MENU_MODIFIERS_KEY = ["menu-modifiers"] as const;
export const FOOD_COST_KEY = "food-cost";

/** A dish sold in the period, with its theoretical cost and menu-engineering class. */
export interface MenuItemCost {
  itemId: EntityId;
  name: string;
  sold: string;
  share: number;
  price: string;
  cost: string;
  margin: string;
  foodCostPct: number | null;
  cls: MenuClass;
  revenue: string;
  totalCost: string;
}

export const MENU_CLASS_LABEL = tableServiceEngine.MENU_CLASS_LABEL;
export const MENU_CLASS_TONE = { star: "green", plowhorse: "blue", puzzle: "amber", dog: "red" } as const;
export const MENU_ADVICE: Record<MenuClass, string> = {
  star: "حفظ کیفیت و جایگاه برجسته در منو",
  plowhorse: "کاهش بهای مواد یا افزایش تدریجی قیمت",
  puzzle: "تبلیغ، پیشنهاد گارسون و جای بهتر در منو",
  dog: "حذف یا بازطراحی",
};
/** A dish whose food cost is above this share of its price is shown in red. */
export const FOOD_COST_LIMIT = 35;

/** A service amount; one that is missing or unreadable counts as 0. */
const amount: (text: string | null | undefined) => bigint = serviceRialOrZero;

/**
 * The period's food cost as a percentage with one decimal: 1000 × the total
 * cost over the revenue, truncated, then tenths; "0.0" without revenue.
 */
export function foodCostPercent(rows: readonly Pick<MenuItemCost, "revenue" | "totalCost">[]): string {
  const revenue = rows.reduce((s, r) => s + amount(r.revenue), 0n);
  const cost = rows.reduce((s, r) => s + amount(r.totalCost), 0n);
  if (revenue === 0n) return "0.0";
  const tenths = (1000n * cost) / revenue;
  const negative = tenths < 0n;
  const abs = negative ? -tenths : tenths;
  return (negative ? "-" : "") + `${abs / 10n}.${abs % 10n}`;
}

export const isPercentOver = (pct: number | null) => pct !== null && pct > FOOD_COST_LIMIT;
export const percentText = (value: number | string) => toPersianDecimal(String(value)) + "٪";

/** "اجباری، ۱ تا ۱" when a choice is required, else "اختیاری، ۰ تا ۲". */
export function choiceText(g: Pick<ModifierGroup, "minSelect" | "maxSelect">): string {
  return joinParts([g.minSelect > 0 ? "اجباری" : "اختیاری", `${toPersianDigits(g.minSelect)} تا ${toPersianDigits(g.maxSelect)}`]);
}

/** The options, each with its extra price when it has one. */
export function optionsText(options: readonly ModifierOption[]): string {
  return joinParts(options.map((o) => (amount(o.price) !== 0n ? `${o.name} (+${formatMoney(amount(o.price))})` : o.name)));
}

/** What the group applies to: its categories by name ("…" while they load) and the count of its items. */
export function appliesText(g: Pick<ModifierGroup, "categoryIds" | "itemIds">, categories: readonly ItemCategory[] | undefined): string {
  const parts = (g.categoryIds ?? []).map((id) => {
    if (!categories) return "…";
    return `گروه ${categories.find((c) => String(c.id) === String(id))?.name ?? toPersianDigits(String(id))}`;
  });
  if ((g.itemIds ?? []).length > 0) parts.push(`${toPersianDigits((g.itemIds ?? []).length)} قلم`);
  return joinParts(parts);
}

/** One option row of the editor. */
export interface OptionDraft {
  /** Keeps the row's inputs with it when an earlier row is removed. */
  uid: number;
  name: string;
  price: bigint | null;
  /** A newly chosen ingredient, if any. */
  chosen: { id: EntityId; name: string } | null;
  qty: { text: string; reading: TypedNumber };
  /** The ingredients stored with the option. */
  stored: { itemId: EntityId; qty: string }[];
}


let nextUid = 0;

export function optionDraft(option?: ModifierOption): OptionDraft {
  const stored = option?.ingredients ?? [];
  const first = stored[0]?.qty ?? "";
  return {
    uid: ++nextUid,
    name: option?.name ?? "",
    price: option && /^\d+$/.test(option.price) ? BigInt(option.price) : null,
    chosen: null,
    qty: { text: first, reading: readTypedNumber(first, "quantity") },
    stored,
  };
}

/**
 * The ingredients an option is saved with: the chosen ingredient with the
 * typed quantity; else the stored ones, the first with the typed quantity
 * when that was changed to another amount above 0.
 */
export function optionIngredients(o: OptionDraft): { itemId: EntityId; qty: string }[] {
  const q = o.qty.reading;
  const positive = q.ok && q.value !== null && q.value > 0n;
  if (o.chosen && positive) return [{ itemId: o.chosen.id, qty: q.text }];
  if (o.stored.length === 0) return [];
  const [first, ...rest] = o.stored;
  const storedQty = readTypedNumber(first.qty, "quantity");
  const changed = positive && !(storedQty.ok && storedQty.value === q.value);
  return changed ? [{ ...first, qty: q.text }, ...rest] : o.stored;
}

export interface GroupDraft {
  name: string;
  min: { text: string; reading: TypedNumber };
  max: { text: string; reading: TypedNumber };
  categoryIds: EntityId[];
  items: { id: EntityId; name: string }[];
  options: OptionDraft[];
  isActive: boolean;
}

const typedWhole = (text: string) => ({ text, reading: readTypedNumber(text) });

export function groupDraft(group?: ModifierGroup): GroupDraft {
  return {
    name: group?.name ?? "",
    min: typedWhole(String(group?.minSelect ?? 0)),
    max: typedWhole(String(group?.maxSelect ?? 1)),
    categoryIds: [...(group?.categoryIds ?? [])],
    // Names of stored items are not fetched.
    items: (group?.itemIds ?? []).map((id) => ({ id, name: "قلم" })),
    options: group ? group.options.map(optionDraft) : [optionDraft()],
    isActive: group?.isActive ?? true,
  };
}

/** Whether the editor may save: a name of 2 characters, a named option and readable numbers. */
export function draftReady(d: GroupDraft): boolean {
  return (
    d.name.trim().length >= 2 &&
    d.options.some((o) => o.name.trim() !== "") &&
    d.min.reading.ok &&
    d.max.reading.ok &&
    d.options.every((o) => o.qty.reading.ok)
  );
}

/** The group as it is sent: empty minimum 0, empty or too small maximum 1, blank options dropped. */
export function groupBody(d: GroupDraft): Omit<ModifierGroup, "id"> {
  const min = d.min.reading.ok && d.min.reading.value !== null ? Number(d.min.reading.value) : 0;
  const maxRead = d.max.reading.ok && d.max.reading.value !== null ? Number(d.max.reading.value) : 1;
  return {
    name: d.name.trim(),
    minSelect: min,
    maxSelect: Math.max(1, maxRead),
    categoryIds: d.categoryIds,
    itemIds: d.items.map((i) => i.id),
    isActive: d.isActive,
    options: d.options
      .filter((o) => o.name.trim() !== "")
      .map((o) => ({ name: o.name.trim(), price: (o.price ?? 0n).toString(), ingredients: optionIngredients(o) })),
  };
}
