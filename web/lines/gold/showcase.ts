import { bpToPercentText, formatMoney, percentToBp, toPersianDecimal, toPersianDigits } from "@/framework/value";
import { WAGE_KIND_LABELS, goldMilligrams, normalizeGoldDigits } from "./vocabulary";

export interface GoldPiece {
  id: string | number;
  tag: string;
  kind: string;
  title: string;
  weight: string;
  karat: number | string;
  wageKind: string;
  wageValue: string;
  profitBp: number;
  source: string;
  consignor: string | null;
  status: string;
}

/** A weight in milligrams as grams: three decimals at most, trailing zeros dropped, Persian digits. */
export function gramsText(mg: bigint): string {
  const whole = mg / 1000n;
  const frac = String(mg % 1000n).padStart(3, "0").replace(/0+$/, "");
  return toPersianDecimal(frac ? `${whole}.${frac}` : String(whole));
}

/** The listed pieces' total weight, summed in milligrams. */
export const totalWeightText = (pieces: readonly GoldPiece[]) => gramsText(pieces.reduce((s, p) => s + goldMilligrams(String(p.weight)), 0n));

/** A rate in hundredths of a percent as shown: "1250" → "۱۲٫۵٪". */
export const bpPercent = (bp: string | number) => `${toPersianDecimal(bpToPercentText(Number(bp) || 0))}٪`;

const amount = (text: string) => (/^\d+$/.test(String(text).trim()) ? formatMoney(BigInt(String(text).trim())) : toPersianDigits(text));

/** The wage column: the kind's label, then the rate or the amount. */
export function wageText(p: Pick<GoldPiece, "wageKind" | "wageValue">): string {
  const label = WAGE_KIND_LABELS[p.wageKind] ?? p.wageKind;
  if (p.wageKind === "percent") return `${label} ${bpPercent(p.wageValue)}`;
  if (p.wageKind === "per-gram") return `${label} ${amount(p.wageValue)} هر گرم`;
  return `${label} ${amount(p.wageValue)}`;
}

/** A typed percentage as basis points, an empty entry 0; null when it is not a number. */
export function typedBp(text: string): number | null {
  const t = normalizeGoldDigits(text);
  if (t === "") return 0;
  return /^\d+(\.\d+)?$/.test(t) ? percentToBp(t) : null;
}
