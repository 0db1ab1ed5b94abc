import { divRound, toPersianDigits } from "@/framework/value";
import type { Account, AccountType } from "@/shared/account-lookups";

export interface BudgetListEntry {
  id: string;
  name: string;
  _count: { lines: number };
}

export interface BudgetReportLine {
  accountId: string;
  code: string;
  name: string;
  type: AccountType;
  budget: string;
  toDateBudget: string;
  actual: string;
  /** Actual minus the budget to date. */
  variance: string;
  /** Share used in basis points; 10000 is all of it. */
  usedBp: number;
  /** Farvardin to Esfand. */
  months: { budget: string; actual: string }[];
}

export interface BudgetReport {
  budget: { id: string; name: string; costCenterId: string | null; projectId: string | null; notes: string; fiscalYearId: string };
  fiscalYear: string;
  lines: BudgetReportLine[];
}

/** Twelve monthly amounts; null is an empty month. */
export type MonthAmounts = (bigint | null)[];

export const emptyMonths = (): MonthAmounts => Array.from({ length: 12 }, () => null);

/**
 * A yearly amount split evenly: each of the first eleven months gets the
 * amount over 12 (remainder dropped), Esfand the share plus the remainder.
 * Nothing changes for an empty or zero amount.
 */
export function evenSplit(months: MonthAmounts, yearly: bigint | null): MonthAmounts {
  if (yearly === null || yearly <= 0n) return months;
  const share = yearly / 12n;
  return Array.from({ length: 12 }, (_, i) => (i === 11 ? yearly - 11n * share : share));
}

export function monthsTotal(months: MonthAmounts): bigint {
  return months.reduce<bigint>((s, m) => s + (m ?? 0n), 0n);
}

/** Accounts that may carry a budget: active, level 2 or 3, revenue, expense or cost of goods sold. */
export function budgetAccounts(accounts: readonly Account[] | undefined): Account[] {
  return (accounts ?? []).filter(
    (a) => a.isActive && (a.level === 2 || a.level === 3) && (a.type === "revenue" || a.type === "expense" || a.type === "cogs"),
  );
}

/** Whether a variance is unfavourable: below zero on revenue, above zero on anything else. */
export function varianceIsBad(type: string, variance: bigint): boolean {
  return type === "revenue" ? variance < 0n : variance > 0n;
}

/** The share used as a whole percent, halves upward, in Persian digits with "٪". */
export function usedText(usedBp: number): string {
  return `${toPersianDigits(divRound(BigInt(Math.trunc(usedBp)), 100n, "half-up"))}٪`;
}

/** Whether the share used is drawn as a red badge: over budget on an account that is not revenue. */
export function usedIsOver(type: string, usedBp: number): boolean {
  return type !== "revenue" && usedBp > 10000;
}
