"use client";

import { memo, useState } from "react";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import { Minus, Plus, Trash2 } from "lucide-react";
import { toPersianDigits } from "@/framework/value";
import {
  Button,
  Card,
  cn,
  CodeInput,
  Field,
  Input,
  Money,
  MoneyInput,
  TableHead,
  Td,
  WindowedTable,
  type ColumnSpec,
  type WindowRowProps,
} from "@/frame/ui";
import { cleanQtyText, isSerialTracked, readCartQty, stepQty, type PosCartLine } from "./cart";
import type { Cart } from "./useCart";

/** The cart's columns: the item's name takes the room left, the figures fit. */
const CART_COLUMNS: readonly ColumnSpec[] = [
  { title: "ردیف", kind: "number" },
  { title: "کالا", kind: "text" },
  { title: "مقدار", kind: "number" },
  { title: "فی", kind: "amount" },
  { title: "جمع", kind: "amount" },
  { title: "", kind: "actions" },
];

/**
 * A cart row's height: the quantity steps and the price box set it (60.5 px
 * as the browser lays it out). A row within a pixel of it is not measured
 * into the list again, so a scan draws its row once.
 */
const CART_ROW_HEIGHT = 61;

const cartKey = (line: PosCartLine) => line.key;

/** The cart: its rows with their quantity, price and total, or what to do while it is empty. */
export function CartCard({
  cart: { lines, ok, reveal, updateLine, removeLine, notePriceRefused },
}: {
  cart: Pick<Cart, "lines" | "ok" | "reveal" | "updateLine" | "removeLine" | "notePriceRefused">;
}) {
  const promo = ok?.promotions ?? null;
  return (
    <Card>
      {lines.length === 0 && (
        <div className="py-10 text-center">
          <p className="font-bold">سبد خالی است</p>
          <p className="mt-1 text-sm text-gray-500 dark:text-gray-400">بارکد را اسکن کنید یا کالا را جستجو کنید</p>
        </div>
      )}
      {/*
        While the cart is empty its table is there, laid out but unseen and
        taking no room, so the first scan adds a row to it as every later
        one does rather than drawing and measuring the table then.
      */}
      <div aria-hidden={lines.length === 0 || undefined} className={lines.length === 0 ? "invisible h-0 overflow-hidden" : undefined}>
        {/* Only the rows in view are drawn, so a scan into a long cart costs what it does into a short one. */}
        <WindowedTable
          className="border-0"
          rows={lines}
          rowKey={cartKey}
          head={<TableHead columns={CART_COLUMNS} />}
          estimateRowHeight={CART_ROW_HEIGHT}
          reveal={reveal}
          renderRow={(line, i, rowProps) => {
            const at = ok ? ok.index[i] : -1;
            const lp = promo && at >= 0 ? promo.lines[at] : null;
            return (
              <CartRow
                line={line}
                index={i}
                rowProps={rowProps}
                total={ok && at >= 0 ? ok.totals.lines[at].total : 0n}
                promoLabel={lp && lp.discount > 0n ? lp.label : null}
                promoDiscount={lp && lp.discount > 0n ? lp.discount : 0n}
                onUpdate={updateLine}
                onRemove={removeLine}
                onRefused={notePriceRefused}
              />
            );
          }}
        />
      </div>
    </Card>
  );
}

const ignore = () => {};
const WARM_REVEAL = { index: 0 };

/**
 * Draws the cart's table with one row of a made-up line into an unseen box,
 * lays it out, brings the row into view as a scan does, and takes it all away
 * in the same task: the table's and the row's code, styles and layout run for
 * the first time while the page is idle, not on the first scan. Nothing of it
 * is ever painted or read out.
 */
export function warmCartTable(line: PosCartLine): void {
  const box = document.createElement("div");
  box.setAttribute("aria-hidden", "true");
  box.inert = true;
  box.style.cssText = "position:fixed;top:0;left:-10000px;width:960px;visibility:hidden;pointer-events:none";
  document.body.appendChild(box);
  const root = createRoot(box);
  try {
    flushSync(() =>
      root.render(
        <WindowedTable
          rows={[line]}
          rowKey={cartKey}
          head={<TableHead columns={CART_COLUMNS} />}
          estimateRowHeight={CART_ROW_HEIGHT}
          reveal={WARM_REVEAL}
          renderRow={(warm, i, rowProps) => (
            <CartRow
              line={warm}
              index={i}
              rowProps={rowProps}
              total={warm.unitPrice}
              promoLabel={null}
              promoDiscount={0n}
              onUpdate={ignore}
              onRemove={ignore}
              onRefused={ignore}
            />
          )}
        />,
      ),
    );
  } catch {
    // Only a head start: a table that cannot be drawn out here is drawn on the first scan as before.
  } finally {
    root.unmount();
    box.remove();
  }
}

/**
 * The unit price box of a row: clearing it gives 0 while the box stays empty;
 * a text it refuses is reported through `onRefused`, so the sale waits for it.
 */
function PriceInput({
  value,
  onChange,
  onRefused,
}: {
  value: bigint;
  onChange: (v: bigint) => void;
  onRefused: (refused: boolean) => void;
}) {
  const [cleared, setCleared] = useState(false);
  return (
    <MoneyInput
      aria-label="فی"
      value={cleared && value === 0n ? null : value}
      onRefusedChange={onRefused}
      onValueChange={(v) => {
        setCleared(v === null);
        onChange(v ?? 0n);
      }}
    />
  );
}

interface CartRowProps {
  line: PosCartLine;
  index: number;
  /** What the windowed table needs on the row. */
  rowProps: WindowRowProps;
  /** The row's total as the cart's totals give it. */
  total: bigint;
  /** The promotion that lowers this row, or null. */
  promoLabel: string | null;
  promoDiscount: bigint;
  onUpdate: (key: string, change: (line: PosCartLine) => PosCartLine) => void;
  onRemove: (key: string) => void;
  onRefused: (key: string, refused: boolean) => void;
}

/**
 * One row of the cart. Drawn again only when its own line or figures change,
 * so a scan into a long cart draws the new row, not every row before it.
 */
const CartRow = memo(function CartRow({ line, index: i, rowProps, total, promoLabel, promoDiscount, onUpdate, onRemove, onRefused }: CartRowProps) {
  const qtyRefused = !readCartQty(line.qty).ok;
  return (
    <tr data-testid="pos-row" {...rowProps}>
      <Td kind="number" className="text-center text-gray-500 dark:text-gray-400">{toPersianDigits(i + 1)}</Td>
      <Td kind="text">
        <p className="font-medium">{line.item.name}</p>
        {promoLabel !== null && (
          <p className="text-xs text-green-700 dark:text-green-400">
            {promoLabel}: <Money value={promoDiscount} /> تخفیف
          </p>
        )}
        {isSerialTracked(line.item) && (
          <Field label="سریال" className="mt-1">
            <CodeInput
              placeholder="سریال/IMEI"
              value={line.serials}
              onChange={(e) => onUpdate(line.key, (l) => ({ ...l, serials: e.target.value }))}
            />
          </Field>
        )}
      </Td>
      <Td kind="number">
        <div className="flex items-center gap-1">
          <Button
            variant="outline"
            size="sm"
            aria-label="کم"
            onClick={() => onUpdate(line.key, (l) => ({ ...l, qty: stepQty(l.qty, -1) }))}
          >
            <Minus className="h-4 w-4" />
          </Button>
          {/* Not the kit's number box: the till cleans what is typed here
              (a stray letter or sign is dropped, not refused) and shows the
              scale's "1.250" as it came; the kit refuses and draws "٫". The
              reading is still the kit's: a text it refuses marks the box and
              the payment card says why. */}
          <Input
            aria-label="مقدار"
            dir="ltr"
            inputMode="decimal"
            aria-invalid={qtyRefused || undefined}
            className={cn("w-16 px-1 text-center", qtyRefused && "border-red-500 focus:border-red-500 focus:ring-red-500")}
            value={line.qty}
            onChange={(e) => onUpdate(line.key, (l) => ({ ...l, qty: cleanQtyText(e.target.value) }))}
          />
          <Button
            variant="outline"
            size="sm"
            aria-label="زیاد"
            onClick={() => onUpdate(line.key, (l) => ({ ...l, qty: stepQty(l.qty, 1) }))}
          >
            <Plus className="h-4 w-4" />
          </Button>
        </div>
      </Td>
      <Td kind="amount">
        <div className="w-28">
          <PriceInput
            value={line.unitPrice}
            onChange={(v) => onUpdate(line.key, (l) => ({ ...l, unitPrice: v }))}
            onRefused={(isRefused) => onRefused(line.key, isRefused)}
          />
        </div>
      </Td>
      <Td kind="amount" className="text-left font-bold" data-testid="pos-row-total">
        <Money value={total} />
      </Td>
      <Td kind="actions">
        <Button variant="ghost" size="sm" aria-label="حذف" onClick={() => onRemove(line.key)}>
          <Trash2 className="h-4 w-4" />
        </Button>
      </Td>
    </tr>
  );
});
