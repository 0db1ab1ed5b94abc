import { joinParts, readTypedNumber, NUMBER_RULES } from "@/framework/value";
import type { EntityId } from "@/shared/vocabulary";

/** Wire amounts are decimal texts of whole rials. */
export type Amount = string;

export type CleaningBilling = "monthly" | "hourly";

export interface CleaningContract {
  id: EntityId;
  number: string;
  customer: string;
  site: string;
  weekdays: number[];
  hoursPerVisit: number;
  staffCount: number;
  fee: Amount;
  billing: CleaningBilling;
  bills: { month: number; year: number; amount: Amount }[];
}

export interface CleaningVisit {
  id: EntityId;
  date: string;
  customer: string;
  site: string;
  status: "planned" | "done" | "skipped";
  staffCount: number;
  hoursPerVisit: number;
  staff: { name: string; hours: number }[];
  wages?: Amount | null;
}

export interface CleaningWorker {
  id: EntityId;
  name: string;
  hours30: number;
  owed: Amount;
}

/**
 * Weekdays numbered as the calendar library numbers them (0 Sunday … 6
 * Saturday), in the order they are listed and offered: Saturday first.
 */
export const WEEKDAYS = [
  { day: 6, label: "شنبه" },
  { day: 0, label: "یکشنبه" },
  { day: 1, label: "دوشنبه" },
  { day: 2, label: "سه‌شنبه" },
  { day: 3, label: "چهارشنبه" },
  { day: 4, label: "پنج‌شنبه" },
  { day: 5, label: "جمعه" },
] as const;

/** A contract's weekdays by name, Saturday first, whatever order they were ticked in. */
export function weekdayNames(days: readonly number[]): string {
  return joinParts(WEEKDAYS.filter((w) => days.includes(w.day)).map((w) => w.label));
}

export const HOURS_RULE = NUMBER_RULES.hours;

/** Typed hours as sent: Persian digits and "٫" read; null while empty or refused (letters are never read as 0). */
export function readHours(text: string): number | null {
  const read = readTypedNumber(text, HOURS_RULE);
  return read.ok && read.value !== null ? Number(read.text) : null;
}
