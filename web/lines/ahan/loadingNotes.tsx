"use client";

import { type BadgeTone } from "@/frame/ui";
import { readTypedNumber, toLatinDigits } from "@/framework/value";
import { normalizeWeightText } from "@/devices-pos/platform";
import { AHAN_BOARD_KEY, AHAN_LOADINGS_KEY } from "./shared";

export type LoadingPricing = "weighed" | "theoretical";

export type LoadingStatus = "open" | "weighed-empty" | "loaded" | "invoiced" | "cancelled";

export type WeighStage = "tare" | "gross";

export interface SteelLoading {
  id: string;
  number: number;
  createdAt: string;
  person: { displayName: string };
  driver: string;
  plate: string;
  destination: string;
  lines: Array<{ id: string; name: string; pieces: number | string; actualKg: string | null }>;
  cuts: number;
  theoreticalKg: string;
  pricing: LoadingPricing;
  tareKg: string | null;
  grossKg: string | null;
  netKg: string | null;
  diffPercent: number | null;
  status: LoadingStatus;
  invoiceNumber: number | null;
}

export const LOADING_PRICING: Readonly<Record<LoadingPricing, { label: string; list: string }>> = {
  weighed: { label: "باسکولی (وزن واقعی)", list: "فروش باسکولی" },
  theoretical: { label: "شاخه‌ای (وزن تئوری)", list: "فروش تئوری" },
};

export const LOADING_STATUS: Readonly<Record<LoadingStatus, { label: string; tone: BadgeTone }>> = {
  open: { label: "در انتظار ورود", tone: "neutral" },
  "weighed-empty": { label: "در حال بارگیری", tone: "amber" },
  loaded: { label: "توزین شد", tone: "blue" },
  invoiced: { label: "فاکتور شد", tone: "green" },
  cancelled: { label: "لغو", tone: "red" },
};

export type LoadingAction = "tare" | "gross" | "invoice" | "cancel";

/** The row actions a note offers, by its pricing and status. */
export function loadingActions(pricing: LoadingPricing, status: LoadingStatus): LoadingAction[] {
  if (status === "invoiced" || status === "cancelled") return [];
  if (pricing === "theoretical") return ["invoice", "cancel"];
  if (status === "open") return ["tare", "cancel"];
  if (status === "weighed-empty") return ["gross", "cancel"];
  return ["gross", "invoice", "cancel"];
}

/**
 * A typed weight or count as it is sent: digits folded (Persian and
 * Arabic-Indic), then the weighbridge's rule (`normalizeWeightText`), blanks
 * inside dropped as the box's reader drops them.
 */
export function typedWeight(text: string): string {
  return normalizeWeightText(toLatinDigits(text)).replace(/\s+/g, "");
}

/** The number of a typed weight or count, read by the weighbridge boxes' rule; NaN when it is none. */
export function weightValue(text: string): number {
  const read = readTypedNumber(text, "scaleWeight");
  return read.ok && read.value !== null ? Number(read.text) : Number.NaN;
}

/** What a write to a loading note makes stale. */
export const WRITE_KEYS = [[AHAN_LOADINGS_KEY], AHAN_BOARD_KEY];
