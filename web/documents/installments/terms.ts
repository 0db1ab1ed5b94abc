import { divRound, previewLineAmount, readTypedNumber } from "@/framework/value";
import type { SerializedPayment } from "@/shared/settlement";
import type { EntityId, IsoDateText, RialText } from "@/shared/vocabulary";

export const MAX_INSTALLMENTS = 60;

/**
 * The number of monthly instalments from the typed text: folded by the number
 * reader, rounded, an empty box or 0 giving 1, then held between 1 and 60. A
 * text the reader refuses is refused, never taken as 1.
 */
export function instalmentCount(text: string): { count: number } | { error: string } {
  // Read with six fraction digits, then rounded to whole months.
  const r = readTypedNumber(text, "measure");
  if (!r.ok) return { error: r.error };
  if (r.value === null) return { count: 1 };
  const n = Number(divRound(r.value, 1_000_000n, "half-up"));
  return { count: Math.min(MAX_INSTALLMENTS, Math.max(1, n)) };
}

/** A row's amount as the page shows it before the service's figures; an unreadable quantity counts as 0. */
export function rowAmount(qty: string, price: bigint | null): bigint {
  if (price === null) return 0n;
  const r = readTypedNumber(qty, "quantity");
  if (!r.ok || r.value === null) return 0n;
  try {
    return previewLineAmount(r.text, price);
  } catch {
    return 0n;
  }
}

export interface InstallmentSaleRequest {
  personId: EntityId;
  count: number;
  firstDueDate: IsoDateText;
  markup: boolean;
  lines: { itemId: EntityId; qty: string; unitPrice: RialText }[];
  downPayments: SerializedPayment[];
}

export interface InstallmentSaleBody extends InstallmentSaleRequest {
  opId: string;
  guarantors: { personId: EntityId; note?: string }[];
  cheques: { number: string; bankName: string | null }[];
}

export interface InstallmentPreview {
  total: RialText;
  markup: RialText;
  down: RialText;
  credit: RialText;
  perInstallment: RialText;
}

export type InstallmentState = "paid" | "late" | "due-soon" | "open";

export const INSTALLMENT_STATE: Readonly<Record<InstallmentState, { label: string; tone: "green" | "red" | "amber" | "neutral" }>> =
  Object.freeze({
    paid: { label: "پرداخت‌شده", tone: "green" },
    late: { label: "معوق", tone: "red" },
    "due-soon": { label: "سررسید نزدیک", tone: "amber" },
    open: { label: "باز", tone: "neutral" },
  });

export interface InstallmentRow {
  id: EntityId;
  person: { displayName: string; mobile: string | null } | null;
  invoice: { id: EntityId; number: number };
  row: number;
  dueDate: IsoDateText;
  amount: RialText;
  outstanding: RialText;
  penaltyDue: RialText;
  state: InstallmentState;
  daysLate: number;
  cheque: { number: string } | null;
}

export interface InstallmentSettings {
  markupBpPerMonth: number;
  penaltyBpPerMonth: number;
  graceDays: number;
}
