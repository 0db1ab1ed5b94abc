import type { IsoDate } from "@/framework/value";
import type { EntityId, StatusLabel } from "@/shared/vocabulary";

export type ChequeStatus = "in-hand" | "deposited" | "cleared" | "bounced" | "returned" | "endorsed" | "issued" | "cancelled";
export type ChequeDirection = "in" | "out";
export type ChequeAction = "deposit" | "clear" | "bounce" | "return" | "cancel";

export interface Cheque {
  id: EntityId;
  direction: ChequeDirection;
  status: ChequeStatus | string;
  number: string;
  sayadId: string | null;
  bankName: string | null;
  dueDate: IsoDate;
  amount: string;
  personName: string;
  /** "guarantee" for a cheque held or given as security. */
  purpose: string | null;
}

/** Labels and tones, in the order the status filter offers them. */
export const CHEQUE_STATUS: Readonly<Record<ChequeStatus, StatusLabel>> = Object.freeze({
  "in-hand": { label: "نزد صندوق", tone: "blue" },
  deposited: { label: "در جریان وصول", tone: "amber" },
  cleared: { label: "وصول/پاس شده", tone: "green" },
  bounced: { label: "برگشتی", tone: "red" },
  returned: { label: "عودت شده", tone: "neutral" },
  endorsed: { label: "خرج شده", tone: "neutral" },
  issued: { label: "صادره", tone: "amber" },
  cancelled: { label: "باطل", tone: "neutral" },
});

export interface ChequeActionEntry {
  action: ChequeAction;
  label: string;
}

/**
 * The actions offered on a cheque, by "direction:status", in button order.
 * Every other key (cleared, returned, endorsed, cancelled) is final here.
 */
/** A cheque and the action asked of it. */
export interface ChequeAsked {
  cheque: Cheque;
  entry: ChequeActionEntry;
}

export const CHEQUE_ACTIONS: Readonly<Record<string, readonly ChequeActionEntry[]>> = Object.freeze({
  "in:in-hand": [
    { action: "deposit", label: "واگذاری به بانک" },
    { action: "clear", label: "نقد کردن" },
    { action: "bounce", label: "برگشت" },
    { action: "return", label: "عودت" },
  ],
  "in:deposited": [
    { action: "clear", label: "وصول شد" },
    { action: "bounce", label: "برگشت خورد" },
  ],
  "in:bounced": [
    { action: "deposit", label: "واگذاری مجدد" },
    { action: "clear", label: "وصول" },
    { action: "return", label: "عودت" },
  ],
  "out:issued": [
    { action: "clear", label: "پاس شد" },
    { action: "bounce", label: "برگشت خورد" },
    { action: "cancel", label: "ابطال" },
  ],
  "out:bounced": [
    { action: "clear", label: "پاس شد" },
    { action: "cancel", label: "ابطال" },
  ],
});

export function chequeActions(cheque: Pick<Cheque, "direction" | "status" | "purpose">): readonly ChequeActionEntry[] {
  if (cheque.purpose === "guarantee") return [];
  const key = `${cheque.direction}:${cheque.status}`;
  return Object.prototype.hasOwnProperty.call(CHEQUE_ACTIONS, key) ? CHEQUE_ACTIONS[key] : [];
}

/**
 * Where an action asks the money to go: a bank for a deposit, a cash box or a
 * bank for cashing a received cheque that is not with the bank already; none
 * otherwise (the service knows the bank).
 */
export function chequeDestination(cheque: Pick<Cheque, "direction" | "status">, action: ChequeAction): "bank" | "place" | null {
  if (action === "deposit") return "bank";
  if (action === "clear" && cheque.direction === "in" && cheque.status !== "deposited") return "place";
  return null;
}

/** Due before today and still waiting: in hand or issued. ISO dates compare as text. */
export function isPastDue(cheque: Pick<Cheque, "dueDate" | "status">, today: IsoDate): boolean {
  return (cheque.status === "in-hand" || cheque.status === "issued") && cheque.dueDate.slice(0, 10) < today;
}

/** The default status filter "باز": every cheque still on its way. */
export const OPEN_CHEQUES = "in-hand,deposited,issued,bounced";
