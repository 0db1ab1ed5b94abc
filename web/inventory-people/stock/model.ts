import { sumAmounts } from "@/framework/value";

export interface StockBalance {
  itemId: string;
  warehouseId: string;
  qty: string;
  reserved: string;
  available: string;
  item: { code: string; name: string | null } | null;
  avgCost?: string;
  value?: string;
}

const collator = new Intl.Collator("fa");

/** Rows sorted by item name with Persian collation (no name sorts as the empty text). */
export function sortBalances(rows: readonly StockBalance[]): StockBalance[] {
  return [...rows].sort((a, b) => collator.compare(a.item?.name ?? "", b.item?.name ?? ""));
}

/** The exact sum of the rows' values in whole rials (a missing value counts as 0). */
export function totalValue(rows: readonly StockBalance[]): bigint {
  return sumAmounts(rows.map((r) => r.value));
}

/** Whether any row carries a cost (the user may see costs). */
export const showsCost = (rows: readonly StockBalance[]) => rows.some((r) => r.value !== undefined && r.value !== null);

export const STOCK_CSV_HEADER = ["کد", "کالا", "انبار", "موجودی", "رزرو", "ارزش"] as const;

/** The export's rows: the texts as the service sent them, empty for missing members. */
export function stockCsvRows(rows: readonly StockBalance[], warehouseName: (id: string) => string): string[][] {
  return rows.map((r) => [r.item?.code ?? "", r.item?.name ?? "", warehouseName(r.warehouseId), r.qty ?? "", r.reserved ?? "", r.value ?? ""]);
}

export const KARDEX_KIND_LABELS: Readonly<Record<string, string>> = Object.freeze({
  opening: "اول دوره",
  purchase: "خرید",
  "purchase-return": "برگشت از خرید",
  sale: "فروش",
  "sale-return": "برگشت از فروش",
  "transfer-in": "انتقال (ورود)",
  "transfer-out": "انتقال (خروج)",
  adjustment: "تعدیل",
  receipt: "رسید",
  issue: "حواله",
  "production-in": "تولید",
  "production-out": "مصرف تولید",
});

/** A movement's label: ":void" kinds add " (ابطال)"; an unknown kind shows as it comes. */
export function kardexLabel(kind: string): string {
  const isVoid = kind.endsWith(":void");
  const base = isVoid ? kind.slice(0, -":void".length) : kind;
  return (KARDEX_KIND_LABELS[base] ?? base) + (isVoid ? " (ابطال)" : "");
}

/** Where a movement's label links: its stock document, its invoice, or nowhere. */
export function kardexHref(source: string | null | undefined, sourceId: string | null | undefined): string | null {
  if (!source || !sourceId) return null;
  if (source === "inventory.doc") return `/inventory/doc?id=${sourceId}`;
  if (source.startsWith("sales") || source.startsWith("purchase")) return `/invoice?id=${sourceId}`;
  return null;
}

export interface KardexRow {
  id: string;
  dateLabel: string;
  kind: string;
  source: string | null;
  sourceId: string | null;
  warehouseId: string;
  qty: string;
  balanceQty: string;
  value?: string;
  balanceValue?: string;
}
export interface Kardex {
  opening: { qty: string; value?: string };
  rows: KardexRow[];
  closing: { qty: string; value?: string };
}

