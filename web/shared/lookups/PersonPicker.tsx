"use client";

import { AsyncCombobox } from "@/frame/ui";
import { lookupPersons, type Person, type PersonRole } from "./lookups";

export interface PersonPickerProps {
  /** The accessible name of the box (usually the field's label). */
  label: string;
  /** Only persons with this role are offered; all persons when absent. */
  role?: PersonRole;
  value: Person | null;
  onChange: (person: Person | null) => void;
  disabled?: boolean;
  /** Shown while nobody is chosen (default "جستجو…"). */
  placeholder?: string;
  /** The hint beside each name, an identifier drawn with Latin digits (default: the mobile number). */
  hint?: (person: Person) => string;
}

const personKey = (p: Person) => String(p.id);
const personLabel = (p: Person) => p.displayName;
const personHint = (p: Person) => p.mobile ?? "";

/** Picks a person from the service's person search, shown by name with the mobile number as a hint. */
export function PersonPicker({ label, role, value, onChange, disabled, placeholder = "جستجو…", hint = personHint }: PersonPickerProps) {
  return (
    <AsyncCombobox<Person>
      aria-label={label}
      placeholder={placeholder}
      fetcher={(text) => lookupPersons(text, role)}
      value={value}
      onChange={onChange}
      getKey={personKey}
      getLabel={personLabel}
      getHint={hint}
      hintKind="phone"
      disabled={disabled}
    />
  );
}
