// The invoice editor's work per keystroke on a 300-row document: rebuilding
// the draft from the editor's state (quantities through the number reader,
// serials split, the JSON the preview is keyed by) and mapping the preview's
// lines back to the rows (rows not sent show "—").
//   cd web && npx vitest bench --run bench/invoice-draft.bench.ts
import { bench, describe } from "vitest";
import { buildDraft, newRow, previewIndexes, type EditorRow, type EditorState } from "@/documents/invoice/draft";
import type { Item } from "@/shared/lookups";

const ROWS = 300;

const item = (i: number) =>
  ({ id: `item-${i}`, code: `K${i}`, name: `کالای ${i}`, kind: "goods", baseUnitId: "u", units: [], tracking: i % 10 === 0 ? "serial" : "none", hasExpiry: false, salePrice: "1000" }) as Item;

const rows: EditorRow[] = Array.from({ length: ROWS }, (_, i) => ({
  ...newRow(i + 1),
  item: i % 25 === 24 ? null : item(i),
  qty: i % 7 === 0 ? "۲٫۵" : String((i % 5) + 1),
  unitPrice: i % 3 === 0 ? null : BigInt(10_000 + i),
  serials: i % 10 === 0 ? "SN1 SN2,SN3" : "",
}));

const state: EditorState = {
  type: "sale",
  date: "2024-03-20",
  dueDate: null,
  personId: "c-1",
  warehouseId: "",
  refInvoiceId: null,
  discount: 5000n,
  notes: "",
  charges: [],
  rows,
};

const previewLines = Array.from({ length: ROWS }, () => ({ unitPrice: "10000", taxAmount: "900", lineTotal: "10900" }));

describe(`invoice editor, ${ROWS} rows`, () => {
  bench("one keystroke: edit a row, rebuild the draft and its preview key", () => {
    const edited = { ...state, rows: state.rows.map((r, i) => (i === 150 ? { ...r, qty: r.qty + "1" } : r)) };
    JSON.stringify(buildDraft(edited));
  });

  bench("map the preview's lines to the rows", () => {
    const idx = previewIndexes(state.rows);
    let shown = 0;
    for (const i of idx) if (i >= 0 && previewLines[i]) shown++;
    if (shown === 0) throw new Error("nothing mapped");
  });
});
