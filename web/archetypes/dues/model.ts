import type { DuesMethod } from "@/framework/engines";
import type { EntityId } from "@/shared/vocabulary";
import type { IsoDate } from "@/framework/value";

/** Wire amounts are decimal texts of whole rials. */
type Amount = string;

export interface DuesSummary {
  billed: Amount;
  collected: Amount;
  outstanding: Amount;
  donations: Amount;
  openBills: number;
}

export interface DuesUnit {
  id: EntityId;
  name: string;
  owner: string;
  ownerId: EntityId | null;
  resident: string | null;
  residentId: EntityId | null;
  area: string;
  occupants: number;
  coefficient: string;
  due: Amount;
  isActive: boolean;
}

export interface DuesRule {
  id: EntityId;
  name: string;
  method: DuesMethod;
  amount: Amount;
  isActive: boolean;
}

export interface DuesPreview {
  unitId: EntityId;
  unit: string;
  lines: Array<{ name: string }>;
  amount: Amount;
}

export interface DuesBill {
  id: EntityId;
  number: string;
  title: string;
  unit: string;
  person: string;
  personId: EntityId;
  amount: Amount;
  due: Amount;
  paid: Amount;
  dueDate: IsoDate;
  overdue: boolean;
  status: "open" | "paid" | "void";
}

export interface Donation {
  id: EntityId;
  at: string;
  donor: string;
  purpose: string;
  amount: Amount;
}

export const DUES_SUMMARY_KEY = ["dues-summary"] as const;
export const DUES_UNITS_KEY = ["dues-units"] as const;
export const DUES_RULES_KEY = ["dues-rules"] as const;
export const DUES_PREVIEW_KEY = ["dues-preview"] as const;
export const DUES_BILLS_KEY = "dues-bills";
export const DONATIONS_KEY = ["donations"] as const;

/** What a change to units, bills or payments makes stale. */
export const DUES_WRITE_KEYS = [DUES_UNITS_KEY, [DUES_BILLS_KEY], DUES_SUMMARY_KEY, DUES_PREVIEW_KEY];

export const BILL_STATES = {
  open: { label: "باز" },
  paid: { label: "پرداخت‌شده" },
  void: { label: "باطل" },
} as const;

/**
 * The amount a receipt on this bill offers: what its debtor still owes on the
 * open bills of the list shown, or the bill's own balance when none is open there.
 */
export function debtorDue(bill: DuesBill, shown: readonly DuesBill[]): bigint {
  const open = shown.filter((b) => b.status === "open" && String(b.personId) === String(bill.personId));
  if (open.length === 0) return BigInt(bill.due);
  return open.reduce((sum, b) => sum + BigInt(b.due), 0n);
}

/** Only an open bill with nothing paid on it can be voided. */
export function canVoid(bill: DuesBill): boolean {
  return bill.status === "open" && bill.paid === "0";
}
