"use client";

import { AsyncCombobox } from "@/frame/ui";
import { lookupItems, type Item } from "./lookups";

export interface ItemPickerProps {
  /** The accessible name of the box. */
  label: string;
  /** Only items of this kind are offered; all items when absent. */
  kind?: string;
  value: Item | null;
  onChange: (item: Item | null) => void;
  disabled?: boolean;
  placeholder?: string;
}

const itemKey = (i: Item) => String(i.id);
const itemLabel = (i: Item) => i.name;

/** Picks an item from the service's item search, shown by name. */
export function ItemPicker({ label, kind, value, onChange, disabled, placeholder = "جستجو…" }: ItemPickerProps) {
  return (
    <AsyncCombobox<Item>
      aria-label={label}
      placeholder={placeholder}
      fetcher={(text) => lookupItems(text, kind ? { kind } : {})}
      value={value}
      onChange={onChange}
      getKey={itemKey}
      getLabel={itemLabel}
      disabled={disabled}
    />
  );
}
