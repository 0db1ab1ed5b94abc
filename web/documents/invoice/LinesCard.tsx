"use client";

import { memo, useCallback, useMemo } from "react";
import { formatMoney, splitList, toPersianDigits } from "@/framework/value";
import {
  AsyncCombobox,
  Button,
  Card,
  Input,
  Money,
  MoneyInput,
  NumberInput,
  ScanListBox,
  Select,
  TableHead,
  Td,
  WindowedTable,
  type WindowRowProps,
} from "@/frame/ui";
import { formatQty, lookupItems, useItemScan, useUnits, type Item } from "@/shared/lookups";
import { previewIndexes, type EditorRow, type InvoicePreview } from "./draft";
import type { EditorModel } from "./useEditorState";

const itemLabel = (i: Item) => i.name;

const itemCode = (i: Item) => i.code;

const itemHint = (i: Item) => (i.trackInventory && i.stockQty !== null && i.stockQty !== undefined ? "موجودی " + formatQty(i.stockQty) : "");

const itemKey = (i: Item) => String(i.id);

const fetchItems = (text: string) => lookupItems(text);

const lineKey = (row: EditorRow) => row.key;

/** A line's height with its boxes: a line with a serial or batch box is taller and counts as it is drawn. */
const LINE_HEIGHT = 53;

/**
 * Lines drawn beyond each edge of the view. Every drawn line, a row of boxes,
 * is laid out and painted again on each key typed: two are enough for Tab to
 * find the next line drawn, and the view scrolls to it.
 */
const LINES_BEYOND_VIEW = 2;

/** The document's lines with their figures from the preview, and the button that adds one. */
export function LinesCard({ model, preview }: { model: EditorModel; preview: InvoicePreview | null }) {
  const units = useUnits();
  const { state, sales, updateRow, chooseItem, scanItem, removeRow, addRow } = model;
  const indexes = useMemo(() => previewIndexes(state.rows), [state.rows]);
  const unitName = useCallback((id: string | null | undefined) => units.data?.find((u) => u.id === id)?.name ?? "", [units.data]);
  return (
    <Card className="mb-4">
      {/* A long document draws only the lines in view: typing in one line lays out a screenful, not every line. */}
      <WindowedTable
        rows={state.rows}
        rowKey={lineKey}
        estimateRowHeight={LINE_HEIGHT}
        overscan={LINES_BEYOND_VIEW}
        head={<TableHead columns={["#", "کالا/خدمت", "واحد", "مقدار", "فی (ریال)", "تخفیف", "مالیات", "جمع", ""]} />}
        renderRow={(row, i, rowProps) => {
          const line = indexes[i] >= 0 ? preview?.lines[indexes[i]] : undefined;
          return (
            <LineRow
              row={row}
              index={i}
              rowProps={rowProps}
              unitPrice={line?.unitPrice}
              taxAmount={line?.taxAmount}
              lineTotal={line?.lineTotal}
              sales={sales}
              removable={state.rows.length > 1}
              unitName={unitName}
              onChange={updateRow}
              onChoose={chooseItem}
              onScan={scanItem}
              onRemove={removeRow}
            />
          );
        }}
      />
      <Button variant="outline" className="mt-3" onClick={addRow}>
        ردیف جدید
      </Button>
    </Card>
  );
}

interface LineRowProps {
  row: EditorRow;
  index: number;
  rowProps: WindowRowProps;
  /** The row's figures from the preview, or undefined for a row not sent (or no preview yet). */
  unitPrice: string | undefined;
  taxAmount: string | undefined;
  lineTotal: string | undefined;
  sales: boolean;
  removable: boolean;
  unitName: (id: string | null | undefined) => string;
  onChange: (key: number, patch: Partial<EditorRow>) => void;
  onChoose: (row: EditorRow, item: Item | null) => void;
  /** A code scanned in this line's box: its item goes to this line while it has none, else to the next. */
  onScan: (row: EditorRow, item: Item, code: string) => void;
  onRemove: (key: number) => void;
}

/**
 * One line of the editor. Drawn again only when its own values or its figures
 * change: a key typed in one line, or a preview that changed one line's
 * figures, leaves the others as they are.
 */
const LineRow = memo(function LineRow({
  row,
  index: i,
  rowProps,
  unitPrice,
  taxAmount,
  lineTotal,
  sales,
  removable,
  unitName,
  onChange: updateRow,
  onChoose: chooseItem,
  onScan,
  onRemove,
}: LineRowProps) {
  const item = row.item;
  const scan = useItemScan<Item>();
  return (
    <tr {...rowProps} data-row={i + 1}>
      <Td>{toPersianDigits(i + 1)}</Td>
      <Td className="min-w-64">
        <AsyncCombobox<Item>
          aria-label="کالا"
          placeholder={row.description || "نام، کد یا بارکد"}
          fetcher={fetchItems}
          {...scan}
          value={item}
          onChange={(it) => chooseItem(row, it)}
          onScan={(it, code) => onScan(row, it, code)}
          getKey={itemKey}
          getLabel={itemLabel}
          getCode={itemCode}
          getHint={itemHint}
        />
        {!item && row.description && <p className="mt-1 text-xs text-gray-500 dark:text-gray-400">{row.description}</p>}
        {item?.tracking === "serial" && (
          <ScanListBox
            aria-label="سریال‌ها"
            className="mt-1"
            placeholder="اسکن سریال/IMEI و Enter"
            value={splitList(row.serials)}
            onChange={(serials) => updateRow(row.key, { serials: serials.join(" ") })}
          />
        )}
        {item && (item.tracking === "batch" || item.hasExpiry) && (
          <Input
            aria-label="بچ"
            className="mt-1"
            placeholder="شماره بچ"
            value={row.batchNo}
            onChange={(e) => updateRow(row.key, { batchNo: e.target.value })}
          />
        )}
      </Td>
      <Td>
        <Select
          aria-label="واحد"
          disabled={!item}
          value={row.unitId}
          onChange={(e) => updateRow(row.key, sales ? { unitId: e.target.value, unitPrice: null } : { unitId: e.target.value })}
        >
          <option value="">{unitName(item?.baseUnitId)}</option>
          {(item?.units ?? []).map((u) => (
            <option key={u.unitId} value={u.unitId}>
              {unitName(u.unitId)}
            </option>
          ))}
        </Select>
      </Td>
      <Td className="w-28">
        <NumberInput aria-label="مقدار" rule={"quantity"} text={row.qty} onTextChange={(qty) => updateRow(row.key, { qty })} />
      </Td>
      <Td className="w-36">
        <MoneyInput
          aria-label="فی (ریال)"
          value={row.unitPrice}
          placeholder={unitPrice !== undefined ? formatMoney(BigInt(unitPrice), { persian: false }) : undefined}
          onValueChange={(unitPrice) => updateRow(row.key, { unitPrice })}
        />
      </Td>
      <Td className="w-32">
        <MoneyInput aria-label="تخفیف" value={row.discount} onValueChange={(discount) => updateRow(row.key, { discount })} />
      </Td>
      <Td data-cell="tax">{taxAmount !== undefined && BigInt(taxAmount) > 0n ? <Money value={taxAmount} /> : "—"}</Td>
      <Td data-cell="total">{lineTotal !== undefined ? <Money value={lineTotal} /> : "—"}</Td>
      <Td>
        {removable && (
          <Button variant="ghost" size="sm" aria-label="حذف ردیف" onClick={() => onRemove(row.key)}>
            ×
          </Button>
        )}
      </Td>
    </tr>
  );
});
