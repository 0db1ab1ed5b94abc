"use client";

import { useLayoutEffect, useRef, useState } from "react";
import { EDITION, type CustomFieldDef } from "@/framework/edition";
import { foldNumberText, readTypedNumber } from "@/framework/value";
import { Field, Input, Select } from "@/frame/ui/fields";

export type CustomFieldValues = Record<string, unknown>;

export interface CustomFieldsEditorProps {
  entity: CustomFieldDef["entity"];
  values: CustomFieldValues | null | undefined;
  onChange: (values: CustomFieldValues) => void;
}

// Fraction digits a custom number field accepts.
const NUMBER_DECIMALS = 6;

function withValue(values: CustomFieldValues, key: string, value: unknown): CustomFieldValues {
  const next = { ...values };
  if (value === undefined || value === null || value === "") delete next[key];
  else next[key] = value;
  return next;
}

/** A custom number field: Persian digits folded, a text that is no number refused with the reader's message. */
function NumberField({ value, onText }: { value: unknown; onText: (text: string) => void }) {
  const [error, setError] = useState<string | null>(null);
  const ref = useRef<HTMLInputElement>(null);
  useLayoutEffect(() => {
    ref.current?.setCustomValidity(error ?? "");
  }, [error]);
  return (
    <>
      <Input
        ref={ref}
        inputMode="decimal"
        dir="ltr"
        className="text-left"
        aria-invalid={error ? true : undefined}
        value={value === undefined || value === null ? "" : String(value)}
        onChange={(e) => {
          const typed = e.target.value;
          const read = readTypedNumber(typed, { decimals: NUMBER_DECIMALS, allowNegative: true, grouping: false });
          setError(read.ok ? null : read.error);
          // The text is kept as typed (digits folded), so a refused text stays in view to be fixed.
          onText(read.ok ? foldNumberText(typed, false) : typed);
        }}
      />
      {error && <span className="text-xs text-red-600 dark:text-red-400">{error}</span>}
    </>
  );
}

/** The inputs of the edition's custom fields for one kind of record; nothing when it defines none. */
export function CustomFieldsEditor({ entity, values, onChange }: CustomFieldsEditorProps) {
  const fields = EDITION.customFields.filter((f) => f.entity === entity);
  if (fields.length === 0) return null;
  const current = values ?? {};
  const set = (key: string, value: unknown) => onChange(withValue(current, key, value));

  return (
    <div className="grid gap-3 sm:grid-cols-2">
      {fields.map((f) => {
        const label = f.required ? `${f.label} *` : f.label;
        const v = current[f.key];
        let control;
        if (f.type === "select") {
          control = (
            <Select value={v === undefined || v === null ? "" : String(v)} onChange={(e) => set(f.key, e.target.value)}>
              <option value="">—</option>
              {(f.options ?? []).map((o) => (
                <option key={o} value={o}>
                  {o}
                </option>
              ))}
            </Select>
          );
        } else if (f.type === "boolean") {
          control = (
            <Select
              value={v === true ? "true" : v === false ? "false" : ""}
              onChange={(e) => set(f.key, e.target.value === "" ? undefined : e.target.value === "true")}
            >
              <option value="">—</option>
              <option value="true">بله</option>
              <option value="false">خیر</option>
            </Select>
          );
        } else if (f.type === "number") {
          control = <NumberField value={v} onText={(text) => set(f.key, text)} />;
        } else {
          control = (
            <Input value={v === undefined || v === null ? "" : String(v)} onChange={(e) => set(f.key, e.target.value)} />
          );
        }
        return (
          <Field key={f.key} label={label}>
            {control}
          </Field>
        );
      })}
    </div>
  );
}
