"use client";

import type { ReactNode } from "react";
import { Field, type FormField, type KeysOf } from "@/frame/ui";
import type { Item, Person, PersonRole } from "./lookups";
import { ItemPicker } from "./ItemPicker";
import { PersonPicker } from "./PersonPicker";

interface PickerFieldOptions {
  /** The field's label, also the picker's accessible name. */
  label: string;
  hint?: ReactNode;
  disabled?: boolean;
  hidden?: boolean;
  placeholder?: string;
}

/** A described form's person field: the person picker over a `Person | null` member. */
export function personField<V extends object>(
  name: KeysOf<V, Person | null>,
  { role, ...options }: PickerFieldOptions & { role?: PersonRole },
): FormField<V> {
  return {
    kind: "custom",
    key: name,
    hidden: options.hidden,
    render: ({ values, set }) => (
      <Field label={options.label} hint={options.hint}>
        <PersonPicker
          label={options.label}
          role={role}
          placeholder={options.placeholder}
          disabled={options.disabled}
          value={values[name] as Person | null}
          onChange={(p) => set(name, p as V[typeof name])}
        />
      </Field>
    ),
  };
}

/** A described form's item field: the item picker over an `Item | null` member. */
export function itemField<V extends object>(
  name: KeysOf<V, Item | null>,
  { kind, ...options }: PickerFieldOptions & { kind?: string },
): FormField<V> {
  return {
    kind: "custom",
    key: name,
    hidden: options.hidden,
    render: ({ values, set }) => (
      <Field label={options.label} hint={options.hint}>
        <ItemPicker
          label={options.label}
          kind={kind}
          placeholder={options.placeholder}
          disabled={options.disabled}
          value={values[name] as Item | null}
          onChange={(i) => set(name, i as V[typeof name])}
        />
      </Field>
    ),
  };
}
