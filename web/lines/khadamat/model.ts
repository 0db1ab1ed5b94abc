import { readTypedNumber } from "@/framework/value";
import type { EntityId } from "@/shared/vocabulary";

/** Wire amounts are decimal texts of whole rials. */
export type Amount = string;

export interface ServiceProject {
  id: EntityId;
  code: string;
  title: string;
  customer: string;
  defaultBillRate: Amount;
  hours: number;
  budgetPct: number | null;
  billed: Amount;
  unbilled: Amount;
  unbilledHours: number;
  cost: Amount;
  profit: Amount;
  marginPct: number | null;
}

export interface ProjectStaff {
  id: EntityId;
  name: string;
  hours: number;
  owed: Amount;
}

export interface TimeEntry {
  id: EntityId;
  date: string;
  person: string;
  description: string;
  hours: number;
  billRate: Amount;
  billable: boolean;
  billed: boolean;
}

/** Typed hours as sent, or null while empty, unreadable or not above 0. */
export function readHours(text: string): number | null {
  const read = readTypedNumber(text, "hours");
  return read.ok && read.value !== null && read.value > 0n ? Number(read.text) : null;
}

export const projectPath = (id: EntityId) => `/khadamat/projects/${encodeURIComponent(String(id))}`;
