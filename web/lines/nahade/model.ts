import type { QueryKey } from "@tanstack/react-query";
import { readTypedNumber, toPersianDigits, type NumberFieldRule, NUMBER_RULES } from "@/framework/value";

export const RX_KEY = ["nahade-rx"] as const;
export const FARMERS_KEY = ["nahade-farmers"] as const;
export const RX_PRICES_KEY = "nahade-rx-prices";
/** What a prescription or a sale makes stale (the dashboard always follows). */
export const RX_WRITE_KEYS: QueryKey[] = [RX_KEY, FARMERS_KEY];

/** At most this many item rows on a prescription. */
export const MAX_RX_ROWS = 20;

/** Areas and doses: up to three decimals. */
export const DECIMAL_RULE: NumberFieldRule = NUMBER_RULES.quantity;

export interface RxLine {
  itemId: string;
  name: string;
  dosePerHa: string;
  qty: number;
}

export interface PesticideRx {
  id: string;
  number: string;
  createdAt: string;
  farmer: string;
  engineer: string;
  license: string;
  crop: string;
  pest: string;
  areaHa: string;
  lines: RxLine[];
  status: "open" | "sold";
  expired: boolean;
}

export interface HarvestDue {
  dueDate: string;
  invoice: string | number;
  amount: string;
}

export interface FarmerFile {
  id: string;
  personId: string;
  name: string;
  mobile: string;
  village: string;
  crops: string;
  areaHa: string;
  harvestAt: string | null;
  limit: string;
  balance: string;
  available: string;
  dues: HarvestDue[];
}

/** The badge of a prescription: sold, else expired, else open. */
export function rxBadge(rx: Pick<PesticideRx, "status" | "expired">): { label: string; tone: "green" | "red" | "amber" } {
  if (rx.status === "sold") return { label: "فروخته شد", tone: "green" };
  if (rx.expired) return { label: "منقضی", tone: "red" };
  return { label: "باز", tone: "amber" };
}

/** Whether a prescription can be sold: open and not expired. */
export function sellable(rx: Pick<PesticideRx, "status" | "expired">): boolean {
  return rx.status === "open" && !rx.expired;
}

/** The reader's text of a typed decimal (area or dose); null when empty or unreadable. */
export function decimalText(text: string): string | null {
  const r = readTypedNumber(text, DECIMAL_RULE);
  return r.ok && r.value !== null ? r.text : null;
}

/** The total of every due of every farmer. */
export function openDuesTotal(farmers: readonly Pick<FarmerFile, "dues">[]): bigint {
  let total = 0n;
  for (const f of farmers) for (const d of f.dues ?? []) if (/^-?\d+$/.test(String(d.amount))) total += BigInt(d.amount);
  return total;
}

/** The notice of a sale: the invoice, and "(نسیه تا برداشت)" when the service added a markup. */
export function saleNotice(answer: { number?: unknown; markup?: unknown } | undefined): string {
  const base = `فاکتور ${toPersianDigits(answer?.number ?? "")} صادر شد`;
  const markup = String(answer?.markup ?? "0").trim();
  return markup !== "0" && markup !== "" ? `${base} (نسیه تا برداشت)` : base;
}
