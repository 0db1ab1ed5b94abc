import { splitList, type IsoDate, NUMBER_RULES, readTypedNumber, type NumberFieldRule } from "@/framework/value";
import type { StockDocKind, Warehouse } from "@/shared/lookups";
import { qtyThousandths } from "../items/quantities";

// The statuses and kinds, which the lists show, live apart from the editors' readers.
export { COUNT_STATUS, countStatus, docStatus, kindLabel, STOCK_DOC_STATUS } from "./status";

/** A quantity of a stock document or a count: a stock quantity, below zero for a shortage. */
export const STOCK_QTY_RULE: NumberFieldRule = NUMBER_RULES.signedQuantity;

/** A typed quantity as the service takes it: plain Latin text ("۱۲٫۵" → "12.5"). */
export function qtyText(typed: string): string {
  const read = readTypedNumber(typed, "signedQuantity");
  return read.ok ? read.text : typed;
}

/** Serials typed with spaces, commas or "،" between them. */
export const splitSerials = (text: string) => splitList(text, ",،");

export interface DocLine {
  key: number;
  item: { id: string; code: string; name: string; baseUnitId: string | null; units: { unitId: string; factor: string }[]; tracking: string | null; hasExpiry: boolean; stockQty?: string | null } | null;
  unitId: string;
  qty: string;
  unitCost: bigint | null;
  batchNo: string;
  expiryDate: IsoDate | null;
  serials: string;
}

export interface DocHead {
  type: StockDocKind;
  date: IsoDate;
  warehouseId: string;
  toWarehouseId: string;
  counterAccountId: string;
  description: string;
}

const withCost = (t: StockDocKind) => t === "opening" || t === "receipt";

/** The body of POST /inventory/docs: only lines with an item and a quantity. */
export function stockDocBody(head: DocHead, lines: readonly DocLine[]): Record<string, unknown> {
  return {
    type: head.type,
    date: head.date,
    warehouseId: head.warehouseId,
    toWarehouseId: head.type === "transfer" ? head.toWarehouseId || null : null,
    counterAccountId: head.type === "receipt" || head.type === "issue" ? head.counterAccountId || null : null,
    description: head.description,
    lines: lines
      .filter((l) => l.item && l.qty.trim() !== "")
      .map((l) => {
        const line: Record<string, unknown> = {
          itemId: l.item!.id,
          unitId: l.unitId || null,
          qty: qtyText(l.qty),
          batchNo: l.batchNo.trim() === "" ? null : l.batchNo,
          expiryDate: l.expiryDate,
        };
        if (withCost(head.type)) line.unitCost = l.unitCost === null ? null : l.unitCost.toString();
        const serials = splitSerials(l.serials);
        if (serials.length > 0) line.serials = serials;
        return line;
      }),
  };
}

/** The warehouse a new document or count starts on: the default active one, else the first active one. */
export function startWarehouse(list: readonly Warehouse[] | undefined): string {
  const active = (list ?? []).filter((w) => w.isActive);
  return (active.find((w) => w.isDefault) ?? active[0])?.id ?? "";
}

/** Counted minus system quantity, exactly, in thousandths. */
export const countDifference = (counted: string, system: string) => qtyThousandths(counted) - qtyThousandths(system);

/** The counts' key family ("stock-counts"); closing a count marks it stale. */
export const COUNTS_KEY = "stock-counts";

/** One stock document as GET /inventory/docs/{id} gives it. */
export interface StockDoc {
  id: string;
  number: number | string;
  type: string;
  date: string;
  warehouseId: string;
  toWarehouseId: string | null;
  description: string | null;
  status: string;
  voucherId: string | null;
  lines: { id: string; row: number; item: { name: string } | null; qty: string; batchNo: string | null; serials: string[] | null; value?: string }[];
}

/** One row of the stock documents' list. */
export interface StockDocRow {
  id: string;
  number: number | string;
  type: string;
  date: string;
  warehouseId: string;
  toWarehouseId: string | null;
  description: string | null;
  _count?: { lines: number };
  status: string;
}

/** One count in the counts' list. */
export interface CountRow {
  id: string;
  number: number | string;
  title: string;
  warehouseId: string;
  date: string;
  _count?: { lines: number };
  status: string;
}

/** One count with its lines, as GET /inventory/counts/{id} gives it. */
export interface StockCount {
  title: string;
  status: string;
  adjustmentDocId: string | null;
  lines: { id: string; item: { name: string } | null; counted: string; systemQty: string }[];
}
