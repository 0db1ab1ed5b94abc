import { queryOptions, useQuery } from "@tanstack/react-query";
import { apiRead, type AnswerSchema, type QueryValue } from "@/frame/api";
import { useSession } from "@/frame/session";
import { codeLedText } from "@/frame/ui";
import type { Account, AccountLevel, AccountType } from "./records";

// Amounts read and shown as the books do, in a module of their own: a page
// that shows a balance need not load the report queries beside them.
export { balanceText, toAmount } from "./amounts";

/**
 * A report of one fiscal year as its factory names it: the name its cache
 * keys start with, the service path and the answer's schema.
 */
export interface FiscalYearReport<T> {
  name: string;
  path: string;
  schema: AnswerSchema<T>;
}

/** Names a fiscal-year report (in the factory beside its model). */
export function fiscalYearReport<T>(name: string, path: string, schema: AnswerSchema<T>): FiscalYearReport<T> {
  return { name, path, schema };
}

/**
 * The query of a report for one fiscal year: GET `path` with `fiscalYearId`
 * and `params` (empty ones left out), cached under [name, fiscal year id,
 * ...the values of `params`]; `[name]` reaches every year and filter.
 */
export function fiscalYearReportQuery<T>(report: FiscalYearReport<T>, fiscalYearId: string | null, params: Record<string, QueryValue> = {}) {
  return queryOptions({
    queryKey: [report.name, fiscalYearId, ...Object.values(params).map((v) => (typeof v === "bigint" ? v.toString() : v ?? null))],
    queryFn: () => apiRead(report.schema, report.path, { query: { fiscalYearId, ...params } }),
  });
}

/**
 * A report of the selected fiscal year. Nothing is sent while no fiscal year
 * is selected or `enabled` is false.
 */
export function useFiscalYearQuery<T>(
  report: FiscalYearReport<T>,
  params: Record<string, QueryValue> = {},
  options: { enabled?: boolean } = {},
) {
  const { fiscalYearId } = useSession();
  return useQuery({
    ...fiscalYearReportQuery(report, fiscalYearId, params),
    enabled: Boolean(fiscalYearId) && (options.enabled ?? true),
  });
}

export interface AccountFilter {
  /** Levels offered (any when absent). */
  levels?: readonly AccountLevel[];
  /** Types offered (any when absent). */
  types?: readonly AccountType[];
  /** Only accounts that need (true) or do not need (false) a subsidiary-ledger entry. */
  requiresDetail?: boolean;
}

/** An account offered in a picker: drawn "{code} {name}", the code through the code piece. */
export interface AccountChoice {
  id: string;
  /** The account's code, an identifier (Latin digits). */
  code: string;
  /** The account's name. */
  label: string;
  account: Account;
}

/**
 * The label of an account as plain text where no markup goes (a title):
 * "{code} {name}", the code in a left-to-right isolate. A pick list takes the
 * code apart (`getCode`), an option is a `CodeOption`, and markup draws the
 * code through `Code`.
 */
export function accountLabel(account: Pick<Account, "code" | "name">): string {
  return codeLedText(account.name, account.code);
}

/** The pick lists' code of an account (or of an offered account). */
export const accountCode = (a: { code: string }) => a.code;

/** The pick lists' label of an account: its name (the code is drawn apart). */
export const accountName = (a: { name: string }) => a.name;

/** The active accounts that pass the filter, in the service's order, labelled "{code} {name}". */
export function filterAccounts(accounts: readonly Account[] | undefined, filter: AccountFilter = {}): AccountChoice[] {
  const { levels, types, requiresDetail } = filter;
  const out: AccountChoice[] = [];
  for (const account of accounts ?? []) {
    if (!account.isActive) continue;
    if (levels && !levels.includes(account.level)) continue;
    if (types && !types.includes(account.type)) continue;
    if (requiresDetail !== undefined && account.requiresDetail !== requiresDetail) continue;
    out.push({ id: account.id, code: account.code, label: account.name, account });
  }
  return out;
}

/**
 * The posted record that may be reversed: the first of the list whose status
 * is "final" (the service lists the latest first). Undefined when none is.
 */
export function latestFinal<T extends { status: string }>(rows: readonly T[] | undefined): T | undefined {
  return rows?.find((row) => row.status === "final");
}
