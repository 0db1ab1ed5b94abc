import type { BadgeTone } from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";

export type BreakageCause = "store" | "transport" | "customer" | "supplier";

/** The causes of breakage, in the order of the selects; the first is the default. */
export const BREAKAGE_CAUSES: ReadonlyArray<{ value: BreakageCause; label: string }> = [
  { value: "store", label: "در فروشگاه" },
  { value: "transport", label: "حمل و ارسال" },
  { value: "customer", label: "توسط مشتری (خسارت دریافتی)" },
  { value: "supplier", label: "معیوب از تأمین‌کننده" },
];

/** A breakage rate badge: bp / 100 with one decimal, "." then Persian digits, and "٪"; red above 300, amber above 100. */
export function breakageRate(bp: number): { text: string; tone: BadgeTone } {
  const tenths = Math.round(bp / 10);
  const sign = tenths < 0 ? "-" : "";
  const abs = Math.abs(tenths);
  const text = toPersianDigits(`${sign}${Math.floor(abs / 10)}.${abs % 10}`) + "٪";
  return { text, tone: bp > 300 ? "red" : bp > 100 ? "amber" : "neutral" };
}

/** The causes of a row, in the order of `BREAKAGE_CAUSES`, those with a count: "label: n" joined by "، ". */
export function causesText(byCause: Readonly<Record<string, number>> | null | undefined): string {
  return BREAKAGE_CAUSES.filter((c) => (byCause?.[c.value] ?? 0) !== 0)
    .map((c) => `${c.label}: ${toPersianDigits(byCause![c.value])}`)
    .join("، ");
}

/** One set of the list. */
export interface DishSet {
  id: string;
  name: string;
  sets: number;
  assemblable: number;
  price: string;
  piecesValue: string;
  components: Array<{ itemId: string; name: string; qty: number; onHand: number }>;
}

/** One row of the 90-day breakage report. */
export interface BreakageRow {
  itemId: string;
  name: string;
  broken: number;
  sold: number;
  bp: number;
  byCause: Record<string, number>;
}
