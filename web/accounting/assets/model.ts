import { toPersianDigits } from "@/framework/value";

export interface AssetCategory {
  key: string;
  name: string;
  method: string | null;
  rateBp: number | null;
  years: number | null;
}

export interface FixedAsset {
  id: string;
  code: string;
  name: string;
  custodian: string | null;
  categoryKey: string;
  method: string | null;
  rateBp: number | null;
  years: number | null;
  cost: string;
  accumulated: string;
  status: string;
}

export interface DepreciationRun {
  id: string;
  periodStart: string;
  periodEnd: string;
  _count: { lines: number };
  total: string;
  /** "final" for a posted run; any other value means reversed. */
  status: string;
  voucherId: string | null;
}

export interface DepreciationScheduleRow {
  id: string;
  code: string;
  name: string;
  category: string;
  method: string | null;
  rateBp: number | null;
  years: number | null;
  cost: string;
  accumStart: string;
  yearDepreciation: string;
  accumEnd: string;
  bookValue: string;
}

export type FundingMode = "payable" | "account" | "opening" | "none";

export const FUNDING_MODES: readonly [FundingMode, string][] = [
  ["payable", "بدهی به فروشنده"],
  ["account", "از حساب (صندوق، بانک، …)"],
  ["opening", "دارایی قبلی (تراز افتتاحیه)"],
  ["none", "قبلاً با فاکتور خرید ثبت شده"],
];

export const ASSET_STATUS = {
  active: { label: "فعال", tone: "green" },
  sold: { label: "فروخته‌شده", tone: "neutral" },
  scrapped: { label: "اسقاط", tone: "amber" },
} as const;

/**
 * How an asset or category depreciates: "نزولی {rate}٪" for declining
 * balance (the rate in basis points over 100, a fraction keeping its point),
 * "مستقیم {years} ساله" for straight line, else "بدون استهلاک".
 */
export function depreciationLabel(d: { method?: string | null; rateBp?: number | null; years?: number | null }): string {
  if (d.method === "declining") {
    const bp = d.rateBp ?? 0;
    const whole = Math.trunc(bp / 100);
    const rest = Math.abs(bp % 100);
    const rate = rest === 0 ? String(whole) : `${whole}.${String(rest).padStart(2, "0").replace(/0$/, "")}`;
    return `نزولی ${toPersianDigits(rate)}٪`;
  }
  if (d.years) return `مستقیم ${toPersianDigits(d.years)} ساله`;
  return "بدون استهلاک";
}

/** The category a new asset starts on: the second of the list, or the first when there is one. */
export function defaultCategory(categories: readonly AssetCategory[]): AssetCategory | undefined {
  return categories[1] ?? categories[0];
}
