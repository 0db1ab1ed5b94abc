import { toLatinDigits, type IsoDate, type RialAmount } from "@/framework/value";
import { PAYMENT_METHOD_LABELS, type EntityId, type PaymentMethod, type StatusLabel } from "@/documents/vocabulary";
import type { SerializedPayment } from "@/devices-pos/settlement";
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

/**
 * The amount field: empty means no amount; otherwise Persian and Arabic-Indic
 * digits are read as digits, every other character is dropped, and what
 * remains (or 0) is the amount in whole rials.
 */
export function readAmountField(text: string): RialAmount | null {
  if (text === "") return null;
  const digits = toLatinDigits(text).replace(/[^0-9]/g, "");
  return BigInt(digits === "" ? "0" : digits);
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
