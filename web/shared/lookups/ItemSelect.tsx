"use client";

import type { ComponentProps } from "react";
import type { UseQueryResult } from "@tanstack/react-query";
import { errorText } from "@/frame/api";
import { Button, Field, Input, RowRemoveButton, Select, type RowEditor, QueryError, NumberInput } from "@/frame/ui";
import { readLineNumber, toPersianDigits, readTypedNumber, typedNumberOr } from "@/framework/value";
import type { Item } from "./lookups";

export interface ItemSelectProps extends Omit<ComponentProps<"select">, "value" | "onChange" | "children"> {
  /** The page's item list (`useItemsForSelect`). */
  items: UseQueryResult<Item[]>;
  value: string;
  onChange: (itemId: string) => void;
  /** The first, empty choice (default "انتخاب…"). */
  first?: string;
}

/**
 * A select over the page's item list. A list that failed to load shows its
 * error with a retry in the select's place, never an empty select.
 */
export function ItemSelect({ items, value, onChange, first = "انتخاب…", ...rest }: ItemSelectProps) {
  if (items.isError && items.fetchStatus !== "fetching") {
    // Drawn to the select's height: it stands in a row of fields, often once per row.
    return (
      <div role="alert" className="flex h-11 items-center gap-2 text-sm text-red-700 dark:text-red-400">
        <span>{errorText(items.error)}</span>
        <Button variant="outline" size="sm" aria-label="تلاش دوباره" onClick={() => void items.refetch()}>
          تلاش دوباره
        </Button>
      </div>
    );
  }
  return (
    <Select {...rest} value={value} onChange={(e) => onChange(e.target.value)}>
      <option value="">{items.data ? first : "در حال بارگذاری…"}</option>
      {(items.data ?? []).map((item) => (
        <option key={item.id} value={String(item.id)}>
          {item.name}
        </option>
      ))}
    </Select>
  );
}

/** One row of an item list with an amount per row (a kit's lines, a formula's colorants). */
export interface ItemAmountRow {
  itemId: string;
  amount: string;
}

export const emptyItemAmountRow = (): ItemAmountRow => ({ itemId: "", amount: "" });

/** The amount a row holds, read as a line page's quantity: its number, 0 when empty, NaN when it is no number. */
export function itemAmount(row: ItemAmountRow): number {
  return typedNumberOr(row.amount, "lineQuantity", 0) ?? Number.NaN;
}

/** A row counts with an item and an amount above 0. */
export const itemAmountCounts = (row: ItemAmountRow): boolean => row.itemId !== "" && itemAmount(row) > 0;

/** Whether some row holds an amount that is no number (the form is refused then). */
export const itemAmountRefused = (rows: readonly ItemAmountRow[]): boolean => rows.some((r) => !readTypedNumber(r.amount, "lineQuantity").ok);

export interface ItemAmountRowsProps {
  rows: RowEditor<ItemAmountRow>;
  items: UseQueryResult<Item[]>;
  /** The item column's label. */
  itemLabel: string;
  amountLabel: string;
  /** The add button's label (default `itemLabel`). */
  addLabel?: string;
  /** Whether rows may be added (default true); rows already there stay. */
  canAdd?: boolean;
  /** The trash buttons' label before the row number (default "حذف ردیف"). */
  removeLabel?: string;
}

/**
 * The rows of items with an amount each: the item select, the amount (a typed
 * number that is no number is shown refused), a trash button (disabled on the
 * last row) and the add button.
 */
export function ItemAmountRows({
  rows,
  items,
  itemLabel,
  amountLabel,
  addLabel = itemLabel,
  canAdd = true,
  removeLabel,
}: ItemAmountRowsProps) {
  // A failed list stands in for the rows, whose selects would offer nothing.
  if (items.isError && items.fetchStatus !== "fetching") {
    return <QueryError query={items} />;
  }
  return (
    <div className="space-y-2">
      {rows.rows.map((row, i) => {
        const n = toPersianDigits(i + 1);
        return (
          <div key={rows.keys[i]} className="flex flex-wrap items-end gap-2">
            <Field label={itemLabel} className="min-w-48 flex-1">
              <ItemSelect
                aria-label={`${itemLabel} ردیف ${n}`}
                items={items}
                value={row.itemId}
                onChange={(itemId) => rows.update(i, { itemId })}
              />
            </Field>
            <Field label={amountLabel}>
              <NumberInput
                aria-label={`${amountLabel} ردیف ${n}`}
                rule="lineQuantity"
                text={row.amount}
                onTextChange={(amount) => rows.update(i, { amount })}
              />
            </Field>
            <RowRemoveButton rows={rows} index={i} label={removeLabel} />
          </div>
        );
      })}
      {canAdd && (
        <Button variant="secondary" size="sm" onClick={rows.add}>
          {addLabel}
        </Button>
      )}
    </div>
  );
}
