import { bpToPercentText, formatMoney, percentToBp, readTypedNumber, toPersianDecimal, toPersianDigits } from "@/framework/value";
import { WAGE_KIND_LABELS, normalizeGoldDigits } from "./vocabulary";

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

/** Nanograms: a weight as the service keeps it may have more decimals than the three a typed one takes. */
const NANO_PER_MG = 1_000_000n;

/**
 * The listed pieces' total weight: each weight as the service sends it, summed
 * exactly, then written to the milligram (half up), so a weight of "2.0005"
 * counts rather than dropping out of the sum.
 */
export function totalWeightText(pieces: readonly GoldPiece[]): string {
  const ng = pieces.reduce((sum, p) => {
    const read = readTypedNumber(normalizeGoldDigits(String(p.weight ?? "")), { decimals: 9, grouping: false });
    return read.ok && read.value !== null ? sum + read.value : sum;
  }, 0n);
  return gramsText((ng + NANO_PER_MG / 2n) / NANO_PER_MG);
}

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
