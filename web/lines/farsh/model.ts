import { dimensionalEngine } from "@/framework/engines";
import type { BadgeTone } from "@/frame/ui";

import { readTypedNumber } from "@/framework/value";

export { groupedNumber } from "@/framework/value";

/**
 * The rule of the rug dialogs' whole-number boxes (width and length in
 * centimetres, knot rows): the service takes whole numbers, so a fraction
 * mark ("200.5", "200٫5", "200/5") or a comma is refused in the box rather
 * than dropped, which would read "200.5" as 2005.
 */
export const RUG_WHOLE_RULE = "plainCount" as const;

/** A rug box's whole number as sent: 0 when the box is empty or refuses (its refusal shuts the dialog). */
export function rugWhole(text: string): number {
  const read = readTypedNumber(text, RUG_WHOLE_RULE);
  return read.ok && read.value !== null ? Number(read.value) : 0;
}

/** Materials of a hand-woven rug, in the order of the select ("wool" first, the default). */
export const RUG_MATERIALS: ReadonlyArray<{ value: string; label: string }> = [
  { value: "wool", label: "تمام پشم" },
  { value: "wool-silk", label: "کرک و ابریشم (گل‌ابریشم)" },
  { value: "silk", label: "تمام ابریشم" },
  { value: "cotton", label: "نخی" },
  { value: "machine", label: "ماشینی" },
];

export type RugWashService = "wash" | "wash-repair" | "fringe";

/** The washing services, in the order of the select. */
export const RUG_WASH_SERVICES: ReadonlyArray<{ value: RugWashService; label: string }> = [
  { value: "wash", label: "شستشو" },
  { value: "wash-repair", label: "شستشو و رفو" },
  { value: "fringe", label: "شستشو و ریشه" },
];

export type RugWashStatus = "received" | "washing" | "ready" | "delivered" | "cancelled";

/** The statuses of a washing order with their badge and the next step from each. */
export const RUG_WASH_STATUSES: Readonly<
  Record<RugWashStatus, { label: string; tone: BadgeTone; next: { to: RugWashStatus; label: string } | null }>
> = {
  received: { label: "پذیرش", tone: "neutral", next: { to: "washing", label: "شروع شستشو" } },
  washing: { label: "در حال شستشو", tone: "blue", next: { to: "ready", label: "آماده شد" } },
  ready: { label: "آماده تحویل", tone: "amber", next: { to: "delivered", label: "تحویل" } },
  delivered: { label: "تحویل شد", tone: "green", next: null },
  cancelled: { label: "لغو", tone: "neutral", next: null },
};

export const RUG_SIZE_REFUSED = "ابعاد فرش نامعتبر است";

/** The area of a rug in square metres, as text with three decimals. */
export function rugArea(widthCm: number, lengthCm: number): string {
  return dimensionalEngine.areaM2(widthCm, lengthCm);
}

/** The area in thousandths of a square metre. */
function areaThousandths(widthCm: number, lengthCm: number): bigint {
  return BigInt(Math.round(1000 * Number(rugArea(widthCm, lengthCm))));
}

/** The list price of a rug: its area times the price per square metre, rounded half up to 10,000 rials. */
export function rugSalePrice(widthCm: number, lengthCm: number, perM2: bigint): bigint {
  if (!(widthCm > 0) || !(lengthCm > 0)) throw new Error(RUG_SIZE_REFUSED);
  const a = areaThousandths(widthCm, lengthCm);
  return ((perM2 * a + 5_000_000n) / 10_000_000n) * 10_000n;
}

/** The price per square metre of an agreed price, to the nearest rial; null without an area. */
export function pricePerM2(price: bigint, widthCm: number, lengthCm: number): bigint | null {
  if (!(widthCm > 0) || !(lengthCm > 0)) return null;
  const a = areaThousandths(widthCm, lengthCm);
  if (a <= 0n) return null;
  return (price * 1000n * 2n + a) / (2n * a);
}

const METRE_SIZES = [4, 6, 9, 12, 16, 24];

/** The market name of a rug's size ("کناره", "پادری", "۶ متری"…), from its sides in centimetres. */
export function rugMarketSize(widthCm: number, lengthCm: number): string {
  const long = Math.max(widthCm, lengthCm);
  const short = Math.min(widthCm, lengthCm);
  if (long / short >= 2.5) return "کناره";
  const area = Number(rugArea(widthCm, lengthCm));
  if (area < 1) return "پادری";
  if (area < 2.2) return "ذرع و نیم";
  if (area < 3.5) return "قالیچه";
  const n = METRE_SIZES.find((size) => area <= 1.12 * size);
  return n === undefined ? "تخته بزرگ" : `${n} متری`;
}
