import {
  engineQtyAmount,
  foldNumberText,
  formatMeasure,
  readTypedNumber,
  typedDigits,
  type NumberFieldRule,
  type RialAmount, NUMBER_RULES } from "@/framework/value";

/** A traded quantity: up to three decimals, no grouping marks (Persian digits are read). */
export const FX_QTY_RULE: NumberFieldRule = NUMBER_RULES.plainQuantity;
/** A custody amount: up to two decimals, no grouping marks. */
export const FX_CUSTODY_RULE: NumberFieldRule = NUMBER_RULES.currency;

export type FxSide = "buy" | "sell";

export interface FxDeskRow {
  code: string;
  name: string;
  buy: string | null;
  sell: string | null;
  spreadPct: number | string | null;
  at: string | null;
  own: number;
  avgCost: string | null;
  custody: number;
  vault: number;
  market: string;
  book: string;
  today: { bought: number; sold: number; profit: string };
}

export interface FxDeskState {
  profitToday: string;
  threshold: string;
  rows: FxDeskRow[];
}

export interface FxTrade {
  id: string;
  createdAt: string;
  side: FxSide;
  code: string;
  qty: string;
  rate: string;
  rialAmount: string;
  person: string;
  nationalId: string | null;
}

/** The currencies offered when adding one, in this order. */
export const FX_CURRENCIES: readonly { code: string; name: string }[] = [
  { code: "USD", name: "دلار آمریکا" },
  { code: "EUR", name: "یورو" },
  { code: "AED", name: "درهم امارات" },
  { code: "GBP", name: "پوند انگلیس" },
  { code: "TRY", name: "لیر ترکیه" },
  { code: "IQD", name: "دینار عراق" },
  { code: "CNY", name: "یوآن چین" },
  { code: "AFN", name: "افغانی" },
];

/** The quantity typed, in thousandths; null while empty or unreadable. */
export function tradeQty(text: string): bigint | null {
  const read = readTypedNumber(text.trim(), FX_QTY_RULE);
  return read.ok ? read.value : null;
}

/** The rial amount of a trade: the quantity in thousandths times the rate, rounded half up to the rial. */
export function tradeAmount(text: string, rate: RialAmount): RialAmount | null {
  const q = tradeQty(text);
  return q === null ? null : engineQtyAmount(q, rate);
}

/** Identification is needed from the threshold up, never with a threshold of 0. */
export function needsIdentification(amount: RialAmount | null, threshold: RialAmount): boolean {
  return amount !== null && threshold > 0n && amount >= threshold;
}

/** A national id as typed: digits only (Persian digits folded), at most 10. */
export function nationalIdText(text: string): string {
  return typedDigits(text).slice(0, 10);
}

/** The custody amount to send ("-" in front for a withdrawal), or null when it does not read as above 0. */
export function custodyAmountText(text: string, withdraw: boolean): string | null {
  const read = readTypedNumber(text.trim(), FX_CUSTODY_RULE);
  if (!read.ok || read.value === null || read.value <= 0n) return null;
  const plain = foldNumberText(text.trim(), false);
  return (withdraw ? "-" : "") + plain;
}

/** A holding or quantity: at most two fraction digits, grouped by "٬", Persian digits. */
export function fxUnits(value: number | string | null | undefined): string {
  return formatMeasure(value ?? 0, { maxDecimals: 2, grouped: true }).replace(/,/g, "٬");
}
