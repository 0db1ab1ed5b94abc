import { previewLineAmount, type RialAmount } from "@/framework/value";

export const HERD_KEY = ["dairy-herd"] as const;
export const MILK_KEY = "dairy-milk";
/** What a herd change or a round entry makes stale (the dashboard follows every write). */
export const HERD_WRITE_KEYS = [HERD_KEY, [MILK_KEY]];
export const SALE_WRITE_KEYS = [[MILK_KEY]];

export const HERD_GROUPS = ["calf", "heifer", "milking", "dry", "bull"] as const;
export type HerdGroup = (typeof HERD_GROUPS)[number];
export const HERD_GROUP_LABEL: Record<HerdGroup, string> = {
  calf: "گوساله",
  heifer: "تلیسه",
  milking: "دوشا",
  dry: "خشک",
  bull: "نر",
};

export const MILK_SHIFTS = ["am", "noon", "pm"] as const;
export type MilkShift = (typeof MILK_SHIFTS)[number];
export const MILK_SHIFT_LABEL: Record<MilkShift, string> = { am: "صبح", noon: "ظهر", pm: "عصر" };

export type Sex = "female" | "male";
export const SEX_LABEL: Record<Sex, string> = { female: "ماده", male: "نر" };

export interface DairyAnimal {
  id: string | number;
  tag: string;
  name: string;
  breed: string;
  sex: Sex;
  birthDate: string;
  group: HerdGroup;
  groupLabel: string;
  dim: number | null;
  expectedCalving: string | null;
  milkToday?: number | null;
  alerts: string[];
}

export const EVENT_KINDS = ["insemination", "preg-check", "calving", "dry", "treatment", "remove"] as const;
export type EventKind = (typeof EVENT_KINDS)[number];
export const EVENT_LABEL: Record<EventKind, string> = {
  insemination: "تلقیح",
  "preg-check": "تشخیص آبستنی",
  calving: "زایش",
  dry: "خشک کردن",
  treatment: "درمان",
  remove: "حذف (فروش/تلف)",
};

/** Females get every event; males only treatment and removal. */
export function eventsFor(sex: Sex): EventKind[] {
  return sex === "male" ? ["treatment", "remove"] : [...EVENT_KINDS];
}

const MONTH_MS = 2_592_000_000;

/** Age in whole months of 30 days. */
export function ageMonths(birthDate: string, now: Date = new Date()): number {
  return Math.floor((now.getTime() - new Date(birthDate).getTime()) / MONTH_MS);
}

/** A withdrawal alert begins with "منع"; one that begins so or speaks of "عقب" is red. */
export const isWithdrawal = (alert: string) => alert.startsWith("منع");
export const alertTone = (alert: string) => (isWithdrawal(alert) || alert.includes("عقب") ? "red" : "amber");

export interface MilkDay {
  total: number;
  withheld: number;
  sellable: number;
  sold: number;
  remaining: number;
  rows: { animalId: string | number; shift: MilkShift; liters: number }[];
}

/** The sale's amount: litres count in thousandths, the division truncating. */
export function milkSaleAmount(litersText: string, pricePerLiter: RialAmount): RialAmount {
  return previewLineAmount(litersText, pricePerLiter);
}
