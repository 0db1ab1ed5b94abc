import type { Item } from "@/shared/lookups";
import { type NumberFieldRule, previewLineAmount, readServiceRial, readTypedNumber } from "@/framework/value";

export const ESTIMATES_KEY = "garage-estimates";
export const RATES_KEY = ["garage-rates"] as const;
export const SHARES_KEY = ["garage-shares"] as const;

export type BodyPanel =
  | "front-bumper"
  | "rear-bumper"
  | "hood"
  | "trunk"
  | "roof"
  | "fl-fender"
  | "fr-fender"
  | "rl-fender"
  | "rr-fender"
  | "fl-door"
  | "fr-door"
  | "rl-door"
  | "rr-door";

export const BODY_PANELS: ReadonlyArray<readonly [BodyPanel, string]> = [
  ["front-bumper", "سپر جلو"],
  ["rear-bumper", "سپر عقب"],
  ["hood", "کاپوت"],
  ["trunk", "درب صندوق"],
  ["roof", "سقف"],
  ["fl-fender", "گلگیر جلو چپ"],
  ["fr-fender", "گلگیر جلو راست"],
  ["rl-fender", "گلگیر عقب چپ"],
  ["rr-fender", "گلگیر عقب راست"],
  ["fl-door", "درب جلو چپ"],
  ["fr-door", "درب جلو راست"],
  ["rl-door", "درب عقب چپ"],
  ["rr-door", "درب عقب راست"],
];

export type BodyAction = "repair" | "paint" | "repair-paint" | "replace";

export const BODY_ACTIONS: ReadonlyArray<readonly [BodyAction, string]> = [
  ["repair", "صافکاری"],
  ["paint", "نقاشی"],
  ["repair-paint", "صافکاری و نقاشی"],
  ["replace", "تعویض (اجرت)"],
];

const label = <K extends string>(list: ReadonlyArray<readonly [K, string]>, key: K) =>
  list.find(([k]) => k === key)?.[1] ?? key;

/** The labour price of one panel per action; repair-paint has no rate of its own. */
export interface BodyRates {
  repair: string;
  paint: string;
  replace: string;
}

export type EstimateStatus = "pending" | "approved" | "rejected";

export const ESTIMATE_STATUS: Readonly<Record<EstimateStatus, { label: string; tone: "amber" | "green" | "red" }>> = {
  pending: { label: "در انتظار تأیید", tone: "amber" },
  approved: { label: "تأیید شد", tone: "green" },
  rejected: { label: "رد شد", tone: "red" },
};

export interface GarageEstimate {
  id: string;
  job: { number: number; subject: string; customer: string } | null;
  createdAt: string;
  sentAt: string | null;
  total: string;
  status: string;
  decidedBy: string;
}

export interface MechanicShare {
  technicianId: string;
  name: string;
  lines: number;
  labor: string;
  share: string;
  paid: string;
}

/** A part quantity: plain decimals; fractions finer than a thousandth read, and round away in the amount. */
export const PART_QTY_RULE: NumberFieldRule = { decimals: 6 };

/** One line of the estimate as the page holds it. */
export type EstimateLine =
  | { kind: "part"; item: Item; qtyText: string }
  | { kind: "labor"; description: string; amount: bigint | null }
  | { kind: "body"; panel: BodyPanel; action: BodyAction };

/** The labour price of a body action: its rate, repair-paint the sum of both; 0 before the rates load. */
export function bodyRate(rates: BodyRates | undefined, action: BodyAction): bigint {
  if (!rates) return 0n;
  if (action === "repair-paint") return (readServiceRial(rates.repair) ?? 0n) + (readServiceRial(rates.paint) ?? 0n);
  return readServiceRial(rates[action]) ?? 0n;
}

export function bodyLineLabel(line: { panel: BodyPanel; action: BodyAction }): string {
  return `${label(BODY_ACTIONS, line.action)} ${label(BODY_PANELS, line.panel)}`;
}

/** The amount a line shows; null while a part quantity cannot be read. */
export function estimateLineAmount(line: EstimateLine, rates: BodyRates | undefined): bigint | null {
  switch (line.kind) {
    case "part": {
      const reading = readTypedNumber(line.qtyText, PART_QTY_RULE);
      const price = readServiceRial(line.item.salePrice);
      if (!reading.ok || reading.value === null || price === null) return null;
      return previewLineAmount(reading.text, price);
    }
    case "labor":
      return line.amount ?? 0n;
    case "body":
      return bodyRate(rates, line.action);
  }
}

/** A line as the service takes it: body lines without a price, the service prices them from its rates. */
export function estimateLineBody(line: EstimateLine): Record<string, unknown> {
  switch (line.kind) {
    case "part": {
      const reading = readTypedNumber(line.qtyText, PART_QTY_RULE);
      return { kind: "part", itemId: line.item.id, qty: reading.ok && reading.value !== null ? reading.text : line.qtyText };
    }
    case "labor":
      return { kind: "labor", description: line.description, qty: "1", unitPrice: (line.amount ?? 0n).toString() };
    case "body":
      return { kind: "labor", qty: "1", panel: line.panel, action: line.action };
  }
}
