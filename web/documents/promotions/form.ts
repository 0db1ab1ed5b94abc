import { WEEKDAYS, promotionFault, type PromotionFault, type PromotionKind, type PromotionRule, type PromotionTier } from "@/framework/promotions";
import { bpToPercentText, formatIsoJalali, joinParts, percentToBp, readTypedNumber, toPersianDecimal, toPersianDigits, type IsoDate, type NumberRuleName } from "@/framework/value";
import { todayIso } from "@/frame/ui";
import { wireMoney, type PromotionItemRef, type PromotionRow } from "@/shared/promotions/normalize";

/** The editor's state: numbers kept as typed. */
export interface PromotionForm {
  name: string;
  kind: PromotionKind;
  allItems: boolean;
  items: PromotionItemRef[];
  categoryIds: string[];
  percent: string;
  amount: bigint | null;
  buyQty: string;
  getQty: string;
  minTotal: bigint | null;
  tiers: { minQty: string; percent: string }[];
  membersOnly: boolean;
  startsOn: IsoDate | null;
  endsOn: IsoDate | null;
  weekdays: number[];
  /** "HH:MM" or empty. */
  from: string;
  to: string;
  priority: string;
  isActive: boolean;
}

/** Body of POST /promotions and PUT /promotions/{id}. */
export type PromotionInput = PromotionRule;

export const DEFAULT_TIERS = (): PromotionForm["tiers"] => [
  { minQty: "10", percent: "3" },
  { minQty: "20", percent: "5" },
];

export function emptyForm(): PromotionForm {
  return {
    name: "",
    kind: "percent",
    allItems: false,
    items: [],
    categoryIds: [],
    percent: "",
    amount: null,
    buyQty: "2",
    getQty: "1",
    minTotal: null,
    tiers: DEFAULT_TIERS(),
    membersOnly: false,
    startsOn: todayIso(),
    endsOn: null,
    weekdays: [],
    from: "",
    to: "",
    priority: "0",
    isActive: true,
  };
}

const pad2 = (n: number) => String(n).padStart(2, "0");

/** Minutes after midnight as "HH:MM"; empty for none. */
export function minuteToTime(minute: number | null | undefined): string {
  if (minute === null || minute === undefined) return "";
  return `${pad2(Math.floor(minute / 60))}:${pad2(minute % 60)}`;
}

/** "HH:MM" as minutes after midnight; null for an empty or unreadable time. */
export function timeToMinute(time: string): number | null {
  const m = /^(\d{1,2}):(\d{2})$/.exec(time.trim());
  if (!m) return null;
  return 60 * Number(m[1]) + Number(m[2]);
}


export function rowToForm(row: PromotionRow): PromotionForm {
  return {
    // The list's schema checks only the id and kind: what else a row lacks is read as empty.
    name: row.name ?? "",
    kind: row.kind,
    allItems: row.allItems,
    items: row.items ?? (row.itemIds ?? []).map((id) => ({ id, name: id })),
    categoryIds: [...(row.categoryIds ?? [])],
    percent: row.percentBp ? bpToPercentText(row.percentBp) : "",
    amount: wireMoney(row.amount),
    buyQty: String(row.buyQty ?? 2),
    getQty: String(row.getQty ?? 1),
    minTotal: wireMoney(row.minTotal),
    tiers:
      row.tiers && row.tiers.length > 0
        ? row.tiers.map((t) => ({ minQty: String(t.minQty), percent: bpToPercentText(t.percentBp) }))
        : DEFAULT_TIERS(),
    membersOnly: row.membersOnly,
    startsOn: row.startsOn,
    endsOn: row.endsOn,
    weekdays: [...(row.weekdays ?? [])],
    from: minuteToTime(row.fromMinute),
    to: minuteToTime(row.toMinute),
    priority: String(row.priority ?? 0),
    isActive: row.isActive,
  };
}

/**
 * A typed number through the value kit's reader by its named rule: empty reads
 * 0; a text that cannot be read is refused with the field's name rather than
 * sent as null.
 */
function readNumber(text: string, label: string, rule: NumberRuleName): string {
  const r = readTypedNumber(text, rule);
  if (!r.ok) throw new RangeError(`${label}: ${r.error}`);
  return r.value === null ? "0" : r.text;
}

// Percentages may carry more decimals than the basis points keep (six, read as
// a rate); they are rounded.
const PERCENT_RULE = "rate" satisfies NumberRuleName;

/** The wire form of the editor's state; throws a RangeError naming a field whose text cannot be read. */
export function formToInput(form: PromotionForm): PromotionInput {
  const kind = form.kind;
  // The percentage box is shown (and read) only for these kinds.
  const p =
    (kind !== "percent" && kind !== "basket") || form.percent.trim() === ""
      ? null
      : percentToBp(readNumber(form.percent, "درصد تخفیف", PERCENT_RULE));
  const basketByPercent = kind === "basket" && p !== null && p !== 0;

  const tiers: PromotionTier[] =
    kind === "tiered"
      ? form.tiers
          .filter((t) => t.minQty.trim() !== "" && t.percent.trim() !== "")
          .map((t) => ({
            minQty: Number(readNumber(t.minQty, "پله", "quantity")),
            percentBp: percentToBp(readNumber(t.percent, "پله", PERCENT_RULE)),
          }))
      : [];

  const bxgy = kind === "bxgy";
  return {
    name: form.name.trim(),
    kind,
    priority: Number(readNumber(form.priority, "اولویت", "signedCount")),
    isActive: form.isActive,
    membersOnly: form.membersOnly,
    startsOn: form.startsOn,
    endsOn: form.endsOn,
    weekdays: [...form.weekdays],
    fromMinute: timeToMinute(form.from),
    toMinute: timeToMinute(form.to),
    allItems: form.allItems,
    itemIds: form.items.map((i) => i.id),
    categoryIds: [...form.categoryIds],
    percentBp: kind === "percent" ? p : basketByPercent ? p : null,
    amount: kind === "amount" || kind === "fixed-price" || (kind === "basket" && !basketByPercent) ? form.amount : null,
    buyQty: bxgy ? Number(readNumber(form.buyQty, "بخر", "count")) : null,
    getQty: bxgy ? Number(readNumber(form.getQty, "ببر", "count")) : null,
    tiers,
    minTotal: kind === "basket" ? form.minTotal : null,
  };
}

const PERCENT_LABEL: Partial<Record<PromotionKind, string>> = {
  percent: "درصد تخفیف",
  basket: "درصد تخفیف سبد (یا مبلغ در کادر بعد)",
};

const AMOUNT_LABEL: Partial<Record<PromotionKind, string>> = {
  amount: "مبلغ تخفیف هر عدد",
  "fixed-price": "قیمت ویژه هر عدد",
  basket: "مبلغ تخفیف سبد",
};

/** The editor's box of the percentage for a kind, when the kind has one. */
export const percentLabel = (kind: PromotionKind) => PERCENT_LABEL[kind];
/** The editor's box of the amount for a kind, when the kind has one. */
export const amountLabel = (kind: PromotionKind) => AMOUNT_LABEL[kind];

export const TO_DATE_LABEL = "تا تاریخ (خالی = بی‌پایان)";

/** Why a stored rule never takes anything off, as the list says it. */
export const FAULT_TEXT: Record<PromotionFault, string> = {
  "no-percent": "درصد تخفیف ندارد",
  "no-amount": "مبلغ تخفیف ندارد",
  "no-buy-get": "تعداد «بخر» یا «ببر» کمتر از یک است",
  "no-tier": "پله‌ای با درصد بیشتر از صفر ندارد",
  "no-items": "کالا یا گروهی ندارد",
  "dates-reversed": "«تا تاریخ» پیش از «از تاریخ» است",
};

/** What the editor says of a rule that could never apply, and the box to correct. */
function faultReason(fault: PromotionFault, input: PromotionInput): { text: string; field: string } {
  const kind = input.kind;
  switch (fault) {
    case "no-percent":
      return { text: "«درصد تخفیف» باید بیشتر از صفر باشد", field: PERCENT_LABEL.percent! };
    case "no-amount":
      if (kind === "basket") return { text: "درصد یا مبلغ تخفیف سبد را بیشتر از صفر وارد کنید", field: PERCENT_LABEL.basket! };
      if (kind === "fixed-price") return { text: "«قیمت ویژه هر عدد» را وارد کنید", field: AMOUNT_LABEL["fixed-price"]! };
      return { text: "«مبلغ تخفیف هر عدد» باید بیشتر از صفر باشد", field: AMOUNT_LABEL.amount! };
    case "no-buy-get":
      return { text: "«بخر» و «ببر» دست‌کم یک است", field: (input.buyQty ?? 0) >= 1 ? "ببر" : "بخر" };
    case "no-tier":
      return { text: "دست‌کم یک پله با درصد بیشتر از صفر لازم است", field: "درصد" };
    case "no-items":
      return { text: "کالا یا گروه کالا را بیفزایید یا «همه کالاها» را بزنید", field: "افزودن کالا" };
    case "dates-reversed":
      return { text: "«تا تاریخ» پیش از «از تاریخ» است", field: TO_DATE_LABEL };
  }
}

/**
 * Why a switched-on rule as typed could never apply (the engine would skip
 * it on every cart), with the box to correct; null when it can apply, when it
 * is switched off, or while a box refuses what was typed (the box says so).
 */
export function cannotApply(form: PromotionForm): { text: string; field: string } | null {
  if (!form.isActive) return null;
  let input: PromotionInput;
  try {
    input = formToInput(form);
  } catch {
    return null;
  }
  const fault = promotionFault(input);
  return fault === null ? null : faultReason(fault, input);
}

/**
 * The end of the daily window still to type when only one end is: a window
 * with one end would run all day.
 */
export function halfWindow(form: PromotionForm): "از ساعت" | "تا ساعت" | null {
  const from = timeToMinute(form.from) !== null;
  const to = timeToMinute(form.to) !== null;
  if (from === to) return null;
  return from ? "تا ساعت" : "از ساعت";
}

const percentText = (bp: number) => toPersianDecimal(bpToPercentText(bp)) + "٪";

/**
 * The "تخفیف" column as text; null when the column shows the `amount` as money
 * (amount, fixed price, and a basket without a percentage).
 */
export function discountText(row: Pick<PromotionRow, "kind" | "percentBp" | "buyQty" | "getQty" | "tiers">): string | null {
  switch (row.kind) {
    case "percent":
      // A rule stored without a percentage takes nothing: no "۰٪" that reads as a rate.
      return row.percentBp === null || row.percentBp === undefined ? "—" : percentText(row.percentBp);
    case "bxgy":
      return toPersianDigits(`${row.buyQty ?? 0} بخر ${row.getQty ?? 0} ببر`);
    case "tiered":
      return (row.tiers ?? [])
        .map((t) => toPersianDigits(`${t.minQty}+: `) + percentText(t.percentBp))
        .join("، ");
    case "basket":
      return row.percentBp ? percentText(row.percentBp) + " سبد" : null;
    default:
      return null;
  }
}

/** The "زمان" column: dates, weekdays and the daily window, or "همیشه". */
export function timeText(
  row: Pick<PromotionRow, "startsOn" | "endsOn" | "weekdays" | "fromMinute" | "toMinute">,
): string {
  const parts: string[] = [];
  const dates: string[] = [];
  if (row.startsOn) dates.push(formatIsoJalali(row.startsOn, "yyyy/MM/dd"));
  if (row.endsOn) dates.push("تا " + formatIsoJalali(row.endsOn, "yyyy/MM/dd"));
  if (dates.length) parts.push(dates.join(" "));
  const days = WEEKDAYS.filter((d) => (row.weekdays ?? []).includes(d.day)).map((d) => d.label);
  if (days.length) parts.push(days.join("، "));
  if (row.fromMinute !== null && row.fromMinute !== undefined && row.toMinute !== null && row.toMinute !== undefined) {
    parts.push(toPersianDigits(`${minuteToTime(row.fromMinute)}–${minuteToTime(row.toMinute)}`));
  }
  return parts.length ? joinParts(parts) : "همیشه";
}
