"use client";

import type { ReactNode } from "react";
import { Field, type FormField, type KeysOf } from "@/frame/ui";
import type { Item, Person, PersonRole } from "./lookups";
import { ItemPicker } from "./ItemPicker";
import { PersonPicker } from "./PersonPicker";

interface PickerFieldOptions {
  /** The field's label, also the picker's accessible name. */
  label: string;
  /** The picker's accessible name where it says more than the label (shown «مشتری», read «مشتری فرصت»); it holds the label's words. */
  name?: string;
  hint?: ReactNode;
  disabled?: boolean;
  hidden?: boolean;
  placeholder?: string;
  /** Must be chosen: until then the form's main action is shut and the dialog names the field. */
  required?: boolean;
}

/** A described form's field drawn by a picker over one member: the label also names the picker. */
function pickerField<V extends object>(name: keyof V & string, options: PickerFieldOptions, picker: (value: unknown, set: (next: unknown) => void) => ReactNode): FormField<V> {
  return {
    kind: "custom",
    key: name,
    hidden: options.hidden,
    required: options.required ? { label: options.label, filled: (values) => values[name] !== null && values[name] !== undefined } : undefined,
    render: ({ values, set }) => (
      <Field label={options.label} hint={options.hint}>
        {picker(values[name], (next) => set(name, next as V[typeof name]))}
      </Field>
    ),
  };
}

/** A described form's person field: the person picker over a `Person | null` member. */
export function personField<V extends object>(
  name: KeysOf<V, Person | null>,
  { role, ...options }: PickerFieldOptions & { role?: PersonRole },
): FormField<V> {
  return pickerField<V>(name, options, (value, set) => (
    <PersonPicker
      label={options.name ?? options.label}
      role={role}
      placeholder={options.placeholder}
      disabled={options.disabled}
      value={value as Person | null}
      onChange={set}
    />
  ));
}

/** A described form's item field: the item picker over an `Item | null` member. */
export function itemField<V extends object>(
  name: KeysOf<V, Item | null>,
  { kind, ...options }: PickerFieldOptions & { kind?: string },
): FormField<V> {
  return pickerField<V>(name, options, (value, set) => (
    <ItemPicker
      label={options.name ?? options.label}
      kind={kind}
      placeholder={options.placeholder}
      disabled={options.disabled}
      value={value as Item | null}
      onChange={set}
    />
  ));
}
