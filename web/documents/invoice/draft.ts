import { readTypedNumber, splitList, type TypedNumber } from "@/framework/value";
import type { Item } from "@/shared/lookups";
import type { EntityId, Invoice, InvoiceLine, InvoiceType, IsoDateText, RialText } from "@/shared/vocabulary";

/** One row of the editor's lines table. */
export interface EditorRow {
  /** Grows for the page's life; identifies the row for updates and deletion. */
  key: number;
  item: Item | null;
  description: string;
  /** "" for the item's base unit. */
  unitId: string;
  /** The quantity as typed. */
  qty: string;
  unitPrice: bigint | null;
  discount: bigint | null;
  serials: string;
  batchNo: string;
  refLineId: EntityId | null;
}

export interface ChargeRow {
  key: number;
  description: string;
  amount: bigint | null;
}

/** What the editor holds besides its rows. */
export interface EditorState {
  type: InvoiceType;
  date: IsoDateText | null;
  dueDate: IsoDateText | null;
  personId: EntityId | null;
  warehouseId: string;
  refInvoiceId: EntityId | null;
  discount: bigint | null;
  notes: string;
  charges: ChargeRow[];
  rows: EditorRow[];
}

export interface InvoiceDraftLine {
  itemId: EntityId | null;
  description?: string;
  unitId: EntityId | null;
  qty: string;
  unitPrice: RialText | null;
  discount: RialText | null;
  serials?: string[];
  batchNo: string | null;
  refLineId: EntityId | null;
}

/** The body of POST /invoices, PATCH /invoices/{id} (without `type`) and POST /invoices/preview. */
export interface InvoiceDraft {
  type?: InvoiceType;
  date: IsoDateText | null;
  dueDate: IsoDateText | null;
  personId: EntityId | null;
  warehouseId: EntityId | null;
  refInvoiceId: EntityId | null;
  discount: RialText | null;
  notes: string;
  charges?: { description: string; amount: RialText }[];
  lines: InvoiceDraftLine[];
}

/** The answer of POST /invoices/preview: one line per line sent, in order. */
export interface InvoicePreview {
  lines: { unitPrice: RialText; taxAmount: RialText; lineTotal: RialText }[];
  subtotal: RialText;
  lineDiscount: RialText;
  taxTotal: RialText;
  chargesTotal: RialText;
  rounding: RialText;
  total: RialText;
}

/** A quantity has up to three fraction digits. */
export function readQty(text: string): TypedNumber {
  return readTypedNumber(text, "quantity");
}

/**
 * A row's quantity as read. Rows are replaced, never changed, when edited,
 * so a row read once is not read again: a keystroke reads only its own row.
 */
const rowQtys = new WeakMap<EditorRow, TypedNumber>();
function rowQty(row: EditorRow): TypedNumber {
  let q = rowQtys.get(row);
  if (q === undefined) {
    q = readQty(row.qty);
    rowQtys.set(row, q);
  }
  return q;
}

export function newRow(key: number): EditorRow {
  return { key, item: null, description: "", unitId: "", qty: "1", unitPrice: null, discount: null, serials: "", batchNo: "", refLineId: null };
}

const amountOrNull = (text: string | null | undefined): bigint | null => {
  if (text === null || text === undefined || text === "") return null;
  const n = BigInt(text);
  return n === 0n ? null : n;
};

/** A row as a saved draft's line loads: the item without its unit, barcode and price lists. */
export function rowFromLine(line: InvoiceLine, key: number): EditorRow {
  const item = line.item ? ({ ...line.item, units: [], barcodes: [], prices: [] } as unknown as Item) : null;
  const qty = readQty(line.qty);
  return {
    key,
    item,
    description: line.description ?? "",
    unitId: line.unitId ?? "",
    qty: qty.ok && qty.value !== null ? qty.text : line.qty,
    unitPrice: line.unitPrice === null || line.unitPrice === undefined || line.unitPrice === "" ? null : BigInt(line.unitPrice),
    discount: amountOrNull(line.discount),
    serials: (line.serials ?? []).join(" "),
    batchNo: line.batchNo ?? "",
    refLineId: line.refLineId ?? null,
  };
}

/** The editor's state for a saved draft; `nextKey` numbers its rows. */
export function stateFromInvoice(inv: Invoice, nextKey: () => number): EditorState {
  return {
    type: inv.type,
    date: inv.date ? inv.date.slice(0, 10) : null,
    dueDate: inv.dueDate ? inv.dueDate.slice(0, 10) : null,
    personId: inv.personId,
    warehouseId: inv.warehouseId ?? "",
    refInvoiceId: inv.refInvoiceId,
    discount: amountOrNull(inv.discount),
    notes: inv.notes ?? "",
    charges: (inv.charges ?? []).map((c) => ({ key: nextKey(), description: c.description, amount: amountOrNull(c.amount) })),
    rows: inv.lines.length > 0 ? inv.lines.map((l) => rowFromLine(l, nextKey())) : [newRow(nextKey())],
  };
}

/** Why a row cannot be sent as typed: an item with a quantity the reader refuses. */
export function rowError(row: EditorRow): string | null {
  if (!row.item) return null;
  const q = rowQty(row);
  return q.ok ? null : q.error;
}

/** Whether the row goes to the service: an item or a description, and a quantity above zero. */
export function isSent(row: EditorRow): boolean {
  if (!row.item && row.description === "") return false;
  const q = rowQty(row);
  return q.ok && q.value !== null && q.value > 0n;
}

/** For each row, the index of its line in the preview, or -1 for a row not sent. */
export function previewIndexes(rows: readonly EditorRow[]): number[] {
  let next = 0;
  return rows.map((r) => (isSent(r) ? next++ : -1));
}

function draftLine(row: EditorRow): InvoiceDraftLine {
  const q = rowQty(row);
  const line: InvoiceDraftLine = {
    itemId: row.item?.id ?? null,
    unitId: row.unitId === "" ? null : row.unitId,
    qty: q.ok ? q.text : row.qty,
    unitPrice: row.unitPrice === null ? null : row.unitPrice.toString(),
    discount: row.discount === null ? null : row.discount.toString(),
    batchNo: row.batchNo.trim() === "" ? null : row.batchNo.trim(),
    refLineId: row.refLineId,
  };
  if (row.description !== "") line.description = row.description;
  const serials = splitList(row.serials);
  if (serials.length > 0) line.serials = serials;
  return line;
}

/**
 * Whether two states of the editor make the same draft, told without building
 * either: the same fields, and the very same rows sent in the same order (an
 * edited row is a new row). A false answer may still come to the same draft.
 */
export function sameDraft(a: EditorState, b: EditorState): boolean {
  if (a === b) return true;
  if (
    a.type !== b.type ||
    a.date !== b.date ||
    a.dueDate !== b.dueDate ||
    a.personId !== b.personId ||
    a.warehouseId !== b.warehouseId ||
    a.refInvoiceId !== b.refInvoiceId ||
    a.discount !== b.discount ||
    a.notes !== b.notes ||
    (a.type === "purchase" && a.charges !== b.charges)
  )
    return false;
  if (a.rows === b.rows) return true;
  let i = 0;
  let j = 0;
  for (;;) {
    while (i < a.rows.length && !isSent(a.rows[i])) i++;
    while (j < b.rows.length && !isSent(b.rows[j])) j++;
    if (i === a.rows.length || j === b.rows.length) return i === a.rows.length && j === b.rows.length;
    if (a.rows[i] !== b.rows[j]) return false;
    i++;
    j++;
  }
}

/** Whether the state sends at least one line. */
export const hasLines = (s: EditorState): boolean => s.rows.some(isSent);

/** The draft as the service takes it, rebuilt from the editor's state. */
export function buildDraft(s: EditorState): InvoiceDraft {
  const draft: InvoiceDraft = {
    type: s.type,
    date: s.date,
    dueDate: s.dueDate,
    personId: s.personId,
    warehouseId: s.warehouseId === "" ? null : s.warehouseId,
    refInvoiceId: s.refInvoiceId,
    discount: s.discount === null || s.discount === 0n ? null : s.discount.toString(),
    notes: s.notes,
    lines: s.rows.filter(isSent).map(draftLine),
  };
  if (s.type === "purchase") {
    draft.charges = s.charges
      .filter((c) => c.description.trim() !== "" && c.amount !== null && c.amount !== 0n)
      .map((c) => ({ description: c.description.trim(), amount: c.amount!.toString() }));
  }
  return draft;
}

/** The PATCH body: a saved document keeps its type. */
export function patchBody(draft: InvoiceDraft): Omit<InvoiceDraft, "type"> {
  const { type: _type, ...rest } = draft;
  return rest;
}
