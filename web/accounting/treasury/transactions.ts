import { cleanRialText, readRialText, type IsoDate, type RialAmount } from "@/framework/value";
import { PAYMENT_METHOD_LABELS, type EntityId, type PaymentMethod, type StatusLabel } from "@/shared/vocabulary";
import type { SerializedPayment } from "@/shared/settlement";
import { decodePlace } from "./places";

export type TreasuryTxnType = "receipt" | "payment" | "transfer";

export const TXN_TYPES: readonly TreasuryTxnType[] = ["receipt", "payment", "transfer"];

export const TXN_TYPE_LABELS: Readonly<Record<TreasuryTxnType, string>> = Object.freeze({
  receipt: "دریافت",
  payment: "پرداخت",
  transfer: "انتقال",
});

/** The type badge of a treasury document. */
export const TXN_TYPE_STATUS: Readonly<Record<TreasuryTxnType, StatusLabel>> = Object.freeze({
  receipt: { label: TXN_TYPE_LABELS.receipt, tone: "green" },
  payment: { label: TXN_TYPE_LABELS.payment, tone: "red" },
  transfer: { label: TXN_TYPE_LABELS.transfer, tone: "blue" },
});

/** Money moved between the business's own places: one source, one destination. */
export interface TransferLine {
  method: "transfer";
  amount: string;
  cashBoxId?: EntityId;
  bankAccountId?: EntityId;
  toCashBoxId?: EntityId;
  toBankAccountId?: EntityId;
}

/** The body that records one treasury document. */
export interface TreasuryTxn {
  type: TreasuryTxnType;
  date: IsoDate;
  personId: EntityId | null;
  counterAccountId: EntityId | null;
  description: string;
  lines: SerializedPayment[] | [TransferLine];
  opId: string;
}

export interface TreasuryTxnRow {
  id: EntityId;
  number: string | number;
  type: TreasuryTxnType | string;
  date: IsoDate;
  personName: string | null;
  description: string | null;
  lines: { method: string }[];
  total: string;
  status: string;
}

/** The amount field as read: what it shows, the amount, and why the text is refused. */
export interface AmountField {
  text: string;
  /** Whole rials; null while empty or refused. */
  value: RialAmount | null;
  error: string | null;
}

/**
 * The amount field, read by the value kit's rial reader like every amount box:
 * empty means no amount; digits in any script are read and letters dropped;
 * "." and "٫" are thousands marks only before three digits, so a fraction is
 * refused with a message and never run into the rials. A text left with no
 * digit reads 0, which counts as no amount. The field shows the digits without
 * grouping, or the text as typed while it holds a mark.
 */
export function readAmountField(typed: string): AmountField {
  if (typed === "") return { text: "", value: null, error: null };
  const text = cleanRialText(typed);
  const read = readRialText(text);
  if (!read.ok) return { text, value: null, error: read.error };
  const value = read.value ?? 0n;
  return { text: /[.,\u066B\u066C]/.test(text) ? text : value.toString(), value, error: null };
}

/** The one line of a transfer, with the source and destination members the two places name and no others. */
export function transferLine(amount: RialAmount, from: string, to: string): TransferLine | null {
  const source = decodePlace(from);
  const target = decodePlace(to);
  if (!source || !target || from === to) return null;
  const line: TransferLine = { method: "transfer", amount: amount.toString() };
  if (source.kind === "cash") line.cashBoxId = source.id;
  else line.bankAccountId = source.id;
  if (target.kind === "cash") line.toCashBoxId = target.id;
  else line.toBankAccountId = target.id;
  return line;
}

/** The methods of a document's lines, each label once in the order of first appearance, joined by "، ". */
export function methodColumn(lines: readonly { method: string }[] | null | undefined): string {
  const labels: string[] = [];
  for (const { method } of lines ?? []) {
    const label = (PAYMENT_METHOD_LABELS as Record<string, string>)[method] ?? method;
    if (!labels.includes(label)) labels.push(label);
  }
  return labels.join("، ");
}

export type { PaymentMethod };
