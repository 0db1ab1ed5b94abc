"use client";

import { AsyncCombobox } from "@/frame/ui";
import { lookupItems, type Item } from "./lookups";
import { useItemScan } from "./itemScan";

export interface ItemPickerProps {
  /** The accessible name of the box. */
  label: string;
  /** Only items of this kind are offered; all items when absent. */
  kind?: string;
  value: Item | null;
  /** A choice, or null when emptied. Kept null by the owner, the box empties after each pick (a box that adds). */
  onChange: (item: Item | null) => void;
  /** Where a scanned item goes instead of `onChange` (a row picker: the next row), with the code scanned. */
  onScan?: (item: Item, code: string) => void;
  disabled?: boolean;
  placeholder?: string;
}

const itemKey = (i: Item) => String(i.id);
const itemLabel = (i: Item) => i.name;

/**
 * Picks an item from the service's item search, shown by name. It takes scans:
 * a code and Enter picks the item of that barcode or code once the answer comes,
 * and codes scanned meanwhile are each picked, in order.
 */
export function ItemPicker({ label, kind, value, onChange, onScan, disabled, placeholder = "جستجو…" }: ItemPickerProps) {
  const scan = useItemScan<Item>();
  return (
    <AsyncCombobox<Item>
      aria-label={label}
      placeholder={placeholder}
      fetcher={(text) => lookupItems(text, kind ? { kind } : {})}
      value={value}
      onChange={onChange}
      {...scan}
      onScan={onScan}
      getKey={itemKey}
      getLabel={itemLabel}
      disabled={disabled}
    />
  );
}
