"use client";

import { useCallback, useRef, useState } from "react";
import { todayIso } from "@/frame/ui";
import { scannedUnitId, type Item, type Person } from "@/shared/lookups";
import { isSalesSide, type Invoice, type InvoiceType } from "@/shared/vocabulary";
import { newRow, stateFromInvoice, type EditorRow, type EditorState } from "./draft";

/** The editor's state: the draft as typed, the person shown, and the ways to change them. */
export function useEditorState(invoice: Invoice | null, newType: InvoiceType) {
  const keys = useRef(0);
  const nextKey = useCallback(() => ++keys.current, []);
  const [state, setState] = useState<EditorState>(() =>
    invoice
      ? stateFromInvoice(invoice, nextKey)
      : {
          type: newType,
          date: todayIso(),
          dueDate: null,
          personId: null,
          warehouseId: "",
          refInvoiceId: null,
          discount: null,
          notes: "",
          charges: [],
          rows: [newRow(nextKey())],
        },
  );
  const [person, setPerson] = useState<Person | null>(() => (invoice?.person as Person | null) ?? null);
  const sales = isSalesSide(state.type);

  const update = (patch: Partial<EditorState>) => setState((s) => ({ ...s, ...patch }));
  // Stable, so a row whose own values and figures are unchanged is not drawn again.
  const updateRow = useCallback(
    (key: number, patch: Partial<EditorRow>) =>
      setState((s) => ({ ...s, rows: s.rows.map((r) => (r.key === key ? { ...r, ...patch } : r)) })),
    [],
  );
  const removeRow = useCallback((key: number) => setState((s) => ({ ...s, rows: s.rows.filter((r) => r.key !== key) })), []);
  const addRow = () => setState((s) => ({ ...s, rows: [...s.rows, newRow(nextKey())] }));

  /**
   * The rows with `item` in the row `key` (a purchase priced at the item's last purchase
   * price, a sale's price left to the price list), and a new empty row when that was the last.
   */
  const withItem = (rows: EditorRow[], key: number, item: Item | null): EditorRow[] => {
    const next = rows.map((r) =>
      r.key === key
        ? {
            ...r,
            item,
            unitId: "",
            description: "",
            unitPrice: !sales && item?.lastPurchasePrice ? BigInt(item.lastPurchasePrice) : null,
          }
        : r,
    );
    if (item && rows[rows.length - 1]?.key === key) next.push(newRow(nextKey()));
    return next;
  };
  const chooseItem = useCallback(
    (row: EditorRow, item: Item | null) => setState((s) => ({ ...s, rows: withItem(s.rows, row.key, item) })),
    // eslint-disable-next-line react-hooks/exhaustive-deps -- nextKey only reads a ref
    [sales],
  );
  // A scanned item fills the row it was scanned in while that row has none; otherwise the
  // empty last row, or a new one: a scanner's next code never replaces a filled row. A pack's
  // barcode puts the row in that unit.
  const scanItem = useCallback(
    (row: EditorRow, item: Item, code: string) =>
      setState((s) => {
        const here = s.rows.find((r) => r.key === row.key);
        const last = s.rows[s.rows.length - 1];
        const target = here && !here.item ? here : last && !last.item && last.description === "" ? last : newRow(nextKey());
        const rows = withItem(target === here || target === last ? s.rows : [...s.rows, target], target.key, item);
        const unitId = scannedUnitId(item, code);
        return { ...s, rows: unitId ? rows.map((r) => (r.key === target.key ? { ...r, unitId } : r)) : rows };
      }),
    // eslint-disable-next-line react-hooks/exhaustive-deps -- nextKey only reads a ref
    [sales],
  );

  return { state, setState, update, updateRow, removeRow, addRow, chooseItem, scanItem, nextKey, person, setPerson, sales };
}

export type EditorModel = ReturnType<typeof useEditorState>;
