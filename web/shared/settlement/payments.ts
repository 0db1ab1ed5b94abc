import type { IsoDate, RialAmount } from "@/framework/value";
import type { EntityId } from "@/shared/vocabulary";

/** The ways a settlement line can be paid. */
export type SettlementMethod = "cash" | "pos" | "card" | "transfer" | "cheque";

/** The methods offered in a line's "روش" select, in this order. */
export const SETTLEMENT_METHODS: readonly SettlementMethod[] = ["cash", "pos", "card", "transfer", "cheque"];

export interface ChequeInfo {
  number: string;
  /** Empty while the user has not given a valid date. */
  dueDate: IsoDate | "";
  bankName?: string;
  /** At most 16 characters. */
  sayadId?: string;
}

/** One payment line as the settlement dialog edits it. */
export interface PaymentLine {
  method: SettlementMethod;
  amount: RialAmount;
  cashBoxId?: EntityId;
  posTerminalId?: EntityId;
  bankAccountId?: EntityId;
  reference?: string;
  cheque?: ChequeInfo;
}

/** The unpaid remainder split into instalments; the service makes the schedule. */
export interface InstallmentPlan {
  count: number;
  firstDueDate: IsoDate;
}

/** A payment line as the service takes it. */
export interface SerializedPayment {
  method: SettlementMethod;
  /** Decimal string of rials. */
  amount: string;
  cashBoxId?: EntityId;
  bankAccountId?: EntityId;
  posTerminalId?: EntityId;
  reference?: string;
  cheque?: { number: string; dueDate: IsoDate; bankName?: string; sayadId?: string };
}

/**
 * The wire form of the dialog's lines, in order: ids only when set, the
 * reference only when not empty, and the cheque (without an empty bank name
 * or Sayad id) only on cheque lines. No lines: the whole amount on credit.
 */
export function serializePayments(lines: readonly PaymentLine[]): SerializedPayment[] {
  return lines.map((line) => {
    const out: SerializedPayment = { method: line.method, amount: line.amount.toString() };
    if (line.cashBoxId) out.cashBoxId = line.cashBoxId;
    if (line.bankAccountId) out.bankAccountId = line.bankAccountId;
    if (line.posTerminalId) out.posTerminalId = line.posTerminalId;
    if (line.reference) out.reference = line.reference;
    if (line.method === "cheque") {
      const cheque = line.cheque ?? { number: "", dueDate: "" };
      out.cheque = { number: cheque.number, dueDate: cheque.dueDate };
      if (cheque.bankName) out.cheque.bankName = cheque.bankName;
      if (cheque.sayadId) out.cheque.sayadId = cheque.sayadId;
    }
    return out;
  });
}

export interface SettlementSums {
  paid: RialAmount;
  /** The part of the paid amount given in cash. */
  cash: RialAmount;
  /** total − paid; above zero it is left on credit. */
  remaining: RialAmount;
  /** paid − total when over-paid, else 0: money handed back. */
  change: RialAmount;
}

export function settlementSums(total: RialAmount, lines: readonly PaymentLine[]): SettlementSums {
  let paid = 0n;
  let cash = 0n;
  for (const line of lines) {
    paid += line.amount;
    if (line.method === "cash") cash += line.amount;
  }
  const remaining = total - paid;
  return { paid, cash, remaining, change: paid > total ? paid - total : 0n };
}

/** Whether a line names everything its method needs and has a positive amount. */
export function isLineComplete(line: PaymentLine): boolean {
  if (line.amount <= 0n) return false;
  switch (line.method) {
    case "cash":
      return !!line.cashBoxId;
    case "pos":
      return !!line.posTerminalId;
    case "card":
    case "transfer":
      return !!line.bankAccountId;
    case "cheque":
      return !!line.cheque?.number && !!line.cheque.dueDate;
  }
}

/**
 * Whether the lines may be confirmed: only cash may be over-paid, an unpaid
 * rest needs credit, and every line must be complete.
 */
export function canConfirmSettlement(total: RialAmount, lines: readonly PaymentLine[], allowCredit: boolean): boolean {
  const { cash, remaining, change } = settlementSums(total, lines);
  if (change > cash) return false;
  if (remaining > 0n && !allowCredit) return false;
  return lines.every(isLineComplete);
}

/** The first active entry of each treasury list: what a new line takes. */
export interface SettlementDefaults {
  cashBoxId?: EntityId;
  posTerminalId?: EntityId;
  bankAccountId?: EntityId;
}

/**
 * The opening state: one cash line of the whole total on the default box.
 * Nothing to pay opens with no line, so it is confirmed as it stands (a line
 * of 0 could never be).
 */
export function initialLines(total: RialAmount, defaults: SettlementDefaults): PaymentLine[] {
  if (total <= 0n) return [];
  return [{ method: "cash", amount: total, cashBoxId: defaults.cashBoxId }];
}

/** A line switched to another method keeps its amount and reference; the rest starts over. */
export function withMethod(line: PaymentLine, method: SettlementMethod, defaults: SettlementDefaults): PaymentLine {
  const next: PaymentLine = { method, amount: line.amount };
  if (line.reference !== undefined) next.reference = line.reference;
  switch (method) {
    case "cash":
      next.cashBoxId = defaults.cashBoxId;
      break;
    case "pos":
      next.posTerminalId = defaults.posTerminalId;
      break;
    case "card":
    case "transfer":
      next.bankAccountId = defaults.bankAccountId;
      break;
    case "cheque":
      next.cheque = { number: "", dueDate: "" };
      break;
  }
  return next;
}

/** " روش دیگر": a card-reader line for the unpaid rest (0 when nothing is unpaid). */
export function otherMethodLine(total: RialAmount, lines: readonly PaymentLine[], defaults: SettlementDefaults): PaymentLine {
  const { remaining } = settlementSums(total, lines);
  return { method: "pos", amount: remaining > 0n ? remaining : 0n, posTerminalId: defaults.posTerminalId };
}

/** The plan handed to the caller: only when ticked, something is unpaid and a first date is chosen. */
export function planToSend(
  plan: { count: number; firstDueDate: IsoDate | null } | null,
  remaining: RialAmount,
  allowCredit: boolean,
): InstallmentPlan | undefined {
  if (!plan || !allowCredit || remaining <= 0n || !plan.firstDueDate) return undefined;
  return { count: plan.count, firstDueDate: plan.firstDueDate };
}

/** Said under the settlement while part of it would stay on credit without a customer. */
export const CREDIT_NEEDS_CUSTOMER = "برای فروش نسیه، مشتری را انتخاب کنید.";
