import type { Person } from "@/shared/lookups";
import { abzarRmaKeys } from "./queries";

export type WarrantyStatus = "received" | "sent" | "returned" | "delivered" | "rejected";

export type WarrantyResult = "repaired" | "replaced" | "refused";

export interface WarrantyCase {
  id: string;
  number: number;
  customer: string;
  item: string;
  serial: string;
  problem: string;
  status: WarrantyStatus;
  statusLabel: string;
  agent: string;
  daysAtAgent: number;
  resultLabel: string;
  next: WarrantyStatus[];
}

/** The label of each status on its action button and dialog. */
export const WARRANTY_STATUS_LABELS: Readonly<Record<WarrantyStatus, string>> = {
  received: "دریافت از مشتری",
  sent: "ارسال به نمایندگی",
  returned: "برگشت از نمایندگی",
  delivered: "تحویل به مشتری",
  rejected: "رد گارانتی",
};

export const WARRANTY_RESULTS: ReadonlyArray<readonly [WarrantyResult, string]> = [
  ["repaired", "تعمیر شد"],
  ["replaced", "تعویض شد"],
  ["refused", "خارج از گارانتی"],
];

export const ABZAR_RMA_KEY = abzarRmaKeys.all;

/** Whether an intake can be sent: a customer, an item or a serial, and a fault of at least 2 characters. */
export function intakeReady(input: { person: Person | null; itemId: string; serial: string; problem: string }): boolean {
  return input.person !== null && (input.itemId !== "" || input.serial.trim() !== "") && input.problem.trim().length >= 2;
}
