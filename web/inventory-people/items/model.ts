import { readTypedNumber, type NumberRule } from "@/framework/value";
import { shortestDecimal } from "./quantities";

export { qtyAtOrBelow, qtyThousandths, shortestDecimal } from "./quantities";

export type ItemKind = "goods" | "service";
export type Tracking = "none" | "serial" | "batch";

export interface ItemUnit {
  unitId: string;
  factor: string;
  salePrice: string | null;
}

export interface ItemRecord {
  id: string;
  code: string;
  name: string;
  kind: ItemKind;
  categoryId: string | null;
  baseUnitId: string | null;
  brand: string | null;
  description: string | null;
  tracking: Tracking | null;
  hasExpiry: boolean;
  taxId: string | null;
  vatExempt: boolean;
  reorderPoint: string | null;
  costingMethod: string | null;
  salePrice: string;
  minSalePrice: string | null;
  units: ItemUnit[];
  barcodes: { barcode: string; unitId: string | null }[];
  prices: { priceLevelId: string; price: string; unitId: string | null }[];
  customFields: Record<string, unknown> | null;
  trackInventory?: boolean;
  stock?: { warehouseId: string; qty: string; reserved: string }[];
  avgCost?: string | null;
  stockValue?: string;
}

/** The editor's state: texts as typed, amounts as read. */
export interface ItemForm {
  code: string;
  name: string;
  kind: ItemKind;
  categoryId: string;
  baseUnitId: string;
  brand: string;
  description: string;
  tracking: Tracking;
  hasExpiry: boolean;
  taxId: string;
  vatExempt: boolean;
  reorderPoint: string;
  costingMethod: string;
  salePrice: bigint | null;
  minSalePrice: bigint | null;
  units: { key: number; unitId: string; factor: string; salePrice: string | null }[];
  barcodes: { key: number; barcode: string; unitId: string }[];
  /** Price per level (no unit), by level id. */
  levelPrices: Record<string, bigint | null>;
  /** Prices of secondary units as loaded: not edited here, sent back while their unit stays. */
  unitPrices: { priceLevelId: string; price: string; unitId: string }[];
  customFields: Record<string, unknown>;
}

let nextKey = 1;
export const rowKey = () => nextKey++;

export function emptyItemForm(): ItemForm {
  return {
    code: "",
    name: "",
    kind: "goods",
    categoryId: "",
    baseUnitId: "",
    brand: "",
    description: "",
    tracking: "none",
    hasExpiry: false,
    taxId: "",
    vatExempt: false,
    reorderPoint: "",
    costingMethod: "",
    salePrice: null,
    minSalePrice: null,
    units: [],
    barcodes: [{ key: rowKey(), barcode: "", unitId: "" }],
    levelPrices: {},
    unitPrices: [],
    customFields: {},
  };
}

const money = (v: string | null | undefined): bigint | null => {
  if (v === null || v === undefined || String(v).trim() === "") return null;
  try {
    return BigInt(String(v).trim());
  } catch {
    return null;
  }
};

export function itemToForm(item: ItemRecord): ItemForm {
  const levelPrices: Record<string, bigint | null> = {};
  const unitPrices: ItemForm["unitPrices"] = [];
  for (const p of item.prices ?? []) {
    if (p.unitId) unitPrices.push({ priceLevelId: p.priceLevelId, price: String(p.price), unitId: p.unitId });
    else levelPrices[p.priceLevelId] = money(p.price);
  }
  return {
    code: item.code ?? "",
    name: item.name ?? "",
    kind: item.kind ?? "goods",
    categoryId: item.categoryId ?? "",
    baseUnitId: item.baseUnitId ?? "",
    brand: item.brand ?? "",
    description: item.description ?? "",
    tracking: item.tracking ?? "none",
    hasExpiry: !!item.hasExpiry,
    taxId: item.taxId ?? "",
    vatExempt: !!item.vatExempt,
    reorderPoint: item.reorderPoint == null ? "" : shortestDecimal(item.reorderPoint),
    costingMethod: item.costingMethod ?? "",
    salePrice: money(item.salePrice),
    minSalePrice: money(item.minSalePrice),
    units: (item.units ?? []).map((u) => ({ key: rowKey(), unitId: u.unitId, factor: shortestDecimal(u.factor), salePrice: u.salePrice ?? null })),
    barcodes: (item.barcodes ?? []).map((b) => ({ key: rowKey(), barcode: b.barcode, unitId: b.unitId ?? "" })),
    levelPrices,
    unitPrices,
    customFields: item.customFields ?? {},
  };
}

const orNull = (s: string) => (s.trim() === "" ? null : s);

/**
 * A typed decimal as the service reads it (a unit factor by default): Latin
 * digits, shortest form; empty stays empty. Text the reader refuses is refused
 * here too, naming `label`: a goods-only box hidden once the kind is «خدمت» no
 * longer refuses by itself, and its value is still sent.
 */
export function decimalText(typed: string, rule: NumberRule = "measure", label = "ضریب"): string {
  const read = readTypedNumber(typed, rule);
  if (!read.ok) throw new RangeError(`«${label}»: ${read.error}`);
  return read.value === null ? "" : shortestDecimal(read.text);
}

/** The body of POST /items or PATCH /items/{id}. */
export function itemBody(f: ItemForm): Record<string, unknown> {
  const units = f.units
    .filter((u) => u.unitId !== "" && u.factor.trim() !== "")
    .map((u) => ({ unitId: u.unitId, factor: decimalText(u.factor), salePrice: u.salePrice }));
  const sentUnits = new Set(units.map((u) => u.unitId));
  const body: Record<string, unknown> = {
    name: f.name,
    kind: f.kind,
    categoryId: orNull(f.categoryId),
    baseUnitId: f.baseUnitId || null,
    brand: orNull(f.brand),
    description: f.description,
    tracking: f.tracking,
    hasExpiry: f.hasExpiry,
    taxId: orNull(f.taxId),
    vatExempt: f.vatExempt,
    reorderPoint: orNull(decimalText(f.reorderPoint, "quantity", "نقطه سفارش")),
    costingMethod: orNull(f.costingMethod),
    salePrice: (f.salePrice ?? 0n).toString(),
    minSalePrice: f.minSalePrice === null ? null : f.minSalePrice.toString(),
    units,
    barcodes: f.barcodes.filter((b) => b.barcode.trim() !== "").map((b) => ({ barcode: b.barcode, unitId: b.unitId || null })),
    prices: [
      ...Object.entries(f.levelPrices)
        .filter(([, v]) => v !== null)
        .map(([priceLevelId, v]) => ({ priceLevelId, price: (v as bigint).toString() })),
      // Prices of secondary units are not edited here; the list is sent whole, so they go back as loaded.
      ...f.unitPrices.filter((p) => sentUnits.has(p.unitId)),
    ],
    customFields: f.customFields,
  };
  if (f.code.trim() !== "") body.code = f.code;
  return body;
}

/** One row of the items page's list, as GET /items gives it. */
export interface ItemRow {
  id: string;
  code: string;
  name: string;
  kind: "goods" | "service";
  tracking: "none" | "serial" | "batch" | null;
  category: { name: string } | null;
  stockQty: string | null;
  reorderPoint: string | null;
  trackInventory: boolean;
  salePrice: string;
}
