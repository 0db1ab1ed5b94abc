import { isoDaysFromToday, todayIso } from "@/frame/ui";
import { jalaliQuarter, jalaliYear, type IsoDate } from "@/framework/value";
import type { ReportColumn } from "./format";

export interface ReportDef {
  key: string;
  title: string;
  group: string;
  params: string[];
}

export interface ReportResult {
  title: string;
  columns: ReportColumn[];
  rows: Record<string, unknown>[];
  totals?: Record<string, unknown> | null;
}

export const REPORT_GROUP_LABELS: Readonly<Record<string, string>> = Object.freeze({
  sales: "فروش",
  purchase: "خرید",
  inventory: "انبار",
  treasury: "خزانه",
  tax: "مالیات",
  persons: "اشخاص",
});

export const REPORT_CATALOG_KEY = ["report-catalog"] as const;

/** The parameters the runner knows, in the order their inputs are shown. */
export const REPORT_PARAMS = ["from", "to", "categoryId", "year", "quarter"] as const;
export type ReportParam = (typeof REPORT_PARAMS)[number];

export const QUARTER_LABELS: Readonly<Record<number, string>> = Object.freeze({ 1: "بهار", 2: "تابستان", 3: "پاییز", 4: "زمستان" });

/** The values of the inputs; a date that is empty or no date is null. */
export interface ReportValues {
  from: IsoDate | null;
  to: IsoDate | null;
  categoryId: string;
  year: number;
  quarter: number;
}

export function defaultReportValues(now = new Date()): ReportValues {
  return {
    from: isoDaysFromToday(-30),
    to: todayIso(),
    categoryId: "",
    year: jalaliYear(now),
    quarter: jalaliQuarter(now),
  };
}

/** The query of a run: the values of the parameters the report takes, empty ones left out. */
export function reportQuery(params: readonly string[], values: ReportValues): Record<string, string | number> {
  const query: Record<string, string | number> = {};
  for (const name of REPORT_PARAMS) {
    if (!params.includes(name)) continue;
    const value = values[name];
    if (value === null || value === "") continue;
    query[name] = value;
  }
  return query;
}

/** The query text of a run, for the export's address. */
export function queryString(query: Record<string, string | number>): string {
  const search = new URLSearchParams(Object.entries(query).map(([k, v]) => [k, String(v)])).toString();
  return search === "" ? "" : `?${search}`;
}

export interface CatalogLink {
  href: string;
  title: string;
  group: string;
}

/** The fixed links to the dedicated report pages, each with the permission it needs. */
export const FIXED_REPORT_LINKS: readonly (CatalogLink & { permission: string })[] = [
  { href: "/accounting/statements", title: "ترازنامه و سود و زیان", group: "مالی", permission: "reports.accounting" },
  { href: "/accounting/cash-flow", title: "صورت گردش وجوه نقد", group: "مالی", permission: "reports.accounting" },
  { href: "/accounting/trial-balance", title: "تراز آزمایشی", group: "مالی", permission: "reports.accounting" },
  { href: "/inventory/stock", title: "موجودی و ارزش انبار", group: "انبار", permission: "inventory.read" },
];

/** The catalogue's links grouped by label, groups in order of first appearance, fixed links first. */
export function catalogGroups(catalog: readonly ReportDef[], can: (permission: string) => boolean): { group: string; links: CatalogLink[] }[] {
  const links: CatalogLink[] = [
    ...FIXED_REPORT_LINKS.filter((l) => can(l.permission)).map(({ href, title, group }) => ({ href, title, group })),
    ...catalog.map((r) => ({
      href: `/report?key=${encodeURIComponent(r.key)}`,
      title: r.title,
      group: Object.prototype.hasOwnProperty.call(REPORT_GROUP_LABELS, r.group) ? REPORT_GROUP_LABELS[r.group] : r.group,
    })),
  ];
  const groups = new Map<string, CatalogLink[]>();
  for (const link of links) {
    const list = groups.get(link.group);
    if (list) list.push(link);
    else groups.set(link.group, [link]);
  }
  return [...groups].map(([group, list]) => ({ group, links: list }));
}
