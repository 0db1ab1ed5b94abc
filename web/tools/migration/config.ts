export const MIGRATION_KINDS = [
  ["items", "کالاها و خدمات"],
  ["persons", "اشخاص"],
  ["opening-stock", "موجودی اول دوره"],
  ["person-balances", "مانده اول دوره اشخاص"],
  ["cheques", "چک‌های در جریان"],
  ["account-balances", "مانده حساب‌ها (تراز)"],
] as const;
export type MigrationKind = (typeof MIGRATION_KINDS)[number][0];
export const MIGRATION_KIND_LABELS: Record<string, string> = Object.fromEntries(MIGRATION_KINDS);

export interface MigrationField { key: string; label: string; required: boolean }
export interface SheetPlan {
  sheet: string;
  entity: MigrationKind | null;
  columns: Record<string, string | null>;
  headers: string[];
  rows: number;
  missing: string[];
}
export interface AccountRow { key: string; name: string; covered: string | null; suggestedId: string | null }
export interface MigrationAnalysis {
  source: string;
  amountUnit: "rial" | "toman" | "ask";
  plans: SheetPlan[];
  fields: Record<string, MigrationField[]>;
  accountRows: AccountRow[];
  accounts: { id: string; code: string; name: string }[];
}

/** A new kind keeps a column's mapping only when the new kind has that field. */
export function changeKind(plan: SheetPlan, entity: MigrationKind | null, fields: Record<string, MigrationField[]>): SheetPlan {
  const known = new Set((entity ? fields[entity] ?? [] : []).map((f) => f.key));
  const columns = Object.fromEntries(Object.entries(plan.columns).map(([col, key]) => [col, key !== null && known.has(key) ? key : null]));
  return { ...plan, entity, columns };
}

/** The starting account map: covered rows skipped, else the proposal, else no choice. */
export function initialAccountMap(rows: readonly AccountRow[]): Record<string, string> {
  return Object.fromEntries(rows.map((r) => [r.key, r.covered ? "skip" : r.suggestedId ?? ""]));
}

/**
 * The configuration a dry run approves, as text with a fixed member order (the
 * column mappings in the sheet's header order, account choices in row order),
 * so equal configurations always give equal keys.
 */
export function configKey(plans: readonly SheetPlan[], amountUnit: string, positiveIs: string, accountMap: Record<string, string>, accountRows: readonly AccountRow[]): string {
  return JSON.stringify([
    plans.map((p) => [p.entity, (p.headers.length ? p.headers : Object.keys(p.columns)).map((h) => [h, p.columns[h] ?? null])]),
    amountUnit,
    positiveIs,
    accountRows.map((r) => [r.key, accountMap[r.key] ?? ""]),
  ]);
}
