import { DASHBOARD_KEY } from "@/frame/api";
import { thresholdTone, type BadgeTone } from "@/frame/ui";
import { formatMoney, joinParts, readPercent, serviceRialOrZero } from "@/framework/value";
import type { EntityId } from "@/shared/vocabulary";
import { estateBoardKeys } from "./queries";

/** Wire amounts are decimal texts of whole rials. */
export type Amount = string;

export type DealType = "sale" | "rent";

export interface EstateFile {
  id: EntityId;
  number: string;
  title: string;
  dealType: DealType;
  propertyType: string;
  typeLabel: string;
  district: string | null;
  areaM2: number;
  rooms: number;
  price?: Amount | null;
  deposit?: Amount | null;
  rent?: Amount | null;
  owner: string;
  features: string[];
}

export interface EstateMatch {
  fileId: EntityId;
  number: string;
  title: string;
  district: string | null;
  score: number;
}

export interface EstateSeeker {
  id: EntityId;
  person: string;
  dealType: DealType;
  propertyType: string | null;
  maxPrice?: Amount | null;
  maxDeposit?: Amount | null;
  maxRent?: Amount | null;
  minArea?: number | null;
  districts: string[];
  matches: EstateMatch[];
}

export interface EstateRenewal {
  id: EntityId;
  title: string;
  lessor: string;
  tenant: string;
  endsAt: string;
  daysLeft: number;
  deposit: Amount;
  rent: Amount;
  reminded: boolean;
}

export interface EstateBoard {
  renewals: EstateRenewal[];
  seekers: EstateSeeker[];
  files: EstateFile[];
}

export const ESTATE_BOARD_KEY = estateBoardKeys.all;

export const WRITE_KEYS = [estateBoardKeys.all, DASHBOARD_KEY];

export const DEAL_LABELS: Record<DealType, string> = { sale: "فروش", rent: "رهن و اجاره" };

export const SEEKER_DEAL_LABELS: Record<DealType, string> = { sale: "خرید", rent: "رهن و اجاره" };

export const PROPERTY_TYPES = [
  { value: "apartment", label: "آپارتمان" },
  { value: "villa", label: "ویلایی" },
  { value: "land", label: "زمین" },
  { value: "shop", label: "مغازه" },
  { value: "office", label: "دفتر اداری" },
  { value: "warehouse", label: "انبار/سوله" },
] as const;

export const FEATURES = [
  { value: "parking", label: "پارکینگ" },
  { value: "elevator", label: "آسانسور" },
  { value: "storage", label: "انباری" },
  { value: "balcony", label: "بالکن" },
  { value: "renovated", label: "بازسازی‌شده" },
  { value: "furnished", label: "مبله" },
] as const;

/** A floor area in square metres, to two fraction digits: the files keep no finer area. */
export const AREA_RULE = { decimals: 2 } as const;

export const muted = "text-xs text-gray-600 dark:text-gray-400";

export const propertyLabel = (value: string | null) => PROPERTY_TYPES.find((p) => p.value === value)?.label ?? value ?? "";

export const featureLabels = (values: readonly string[]) =>
  joinParts(values.map((v) => FEATURES.find((f) => f.value === v)?.label ?? v));

export const amountText = (value: Amount | null | undefined) =>
  value === null || value === undefined || value === "" ? "—" : formatMoney(serviceRialOrZero(value));

/** A seeker's districts as typed: split at "،" or ",", each part trimmed, empty parts dropped. */
export function splitDistricts(text: string): string[] {
  return text
    .split(/[،,]/)
    .map((part) => part.trim())
    .filter((part) => part !== "");
}

/** A match's badge tone: green from 80, amber from 50, else grey. */
export function matchTone(score: number): BadgeTone {
  return thresholdTone(score, [{ atLeast: 80, tone: "green" }, { atLeast: 50, tone: "amber" }], "neutral");
}

/** The agent's share in basis points: the typed percent with an agent, else 0; null while unreadable. */
export function agentShareBp(hasAgent: boolean, typed: string): number | null {
  if (!hasAgent) return 0;
  const read = readPercent(typed);
  return read.ok ? read.bp : null;
}
