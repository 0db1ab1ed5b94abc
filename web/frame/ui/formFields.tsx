"use client";

import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { numberRule, percentToBp, readTypedNumber, type IsoDate, type NumberRule } from "@/framework/value";
import { DateInput } from "@/frame/inputs/DateInput";
import { MoneyInput } from "@/frame/inputs/MoneyInput";
import { NumberInput } from "@/frame/inputs/NumberInput";
import { CodeInput } from "./Code";
import { Check, Field, Input, Select, Textarea } from "./fields";
import type { MissingField } from "./missing";

/** The names of `V`'s members that hold a `T`. */
export type KeysOf<V, T> = { [K in keyof V]-?: V[K] extends T ? K : never }[keyof V] & string;

/** The one state of a described form: its values and how to change them. */
export interface FormState<V extends object> {
  readonly values: V;
  set<K extends keyof V>(name: K, value: V[K]): void;
  /** Changes several members at once. */
  patch(changes: Partial<V>): void;
  /** Back to the first values (or to `next`). */
  reset(next?: V): void;
}

/** A form's values in one state; hand it to `FormDialog` with the fields that show it. */
export function useFormState<V extends object>(initial: V | (() => V)): FormState<V> {
  const [values, setValues] = useState<V>(initial);
  const first = useRef<V | null>(null);
  if (first.current === null) first.current = values;
  const set = useCallback(<K extends keyof V>(name: K, value: V[K]) => setValues((v) => ({ ...v, [name]: value })), []);
  const patch = useCallback((changes: Partial<V>) => setValues((v) => ({ ...v, ...changes })), []);
  const reset = useCallback((next?: V) => setValues(next ?? (first.current as V)), []);
  return useMemo(() => ({ values, set, patch, reset }), [values, set, patch, reset]);
}

/**
 * Fills a form from a record its dialog may have opened without (still
 * loading, or failed and read again by a retry inside the dialog): once, when
 * the record first comes, so that what the user types afterwards is never
 * overwritten and a save never sends the empty boxes of a record not yet read.
 * Returns whether the form has been filled.
 */
export function useFormFilledFrom<V extends object, T>(form: FormState<V>, record: T | null | undefined, toForm: (record: T) => V): boolean {
  const filled = useRef(false);
  useEffect(() => {
    if (record === null || record === undefined || filled.current) return;
    filled.current = true;
    form.reset(toForm(record));
    // toForm is read once, with the record it fills from.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [record, form]);
  return filled.current;
}

interface FieldBase {
  label: ReactNode;
  hint?: ReactNode;
  disabled?: boolean;
  /** Left out of the form (and of its reading) while true. */
  hidden?: boolean;
  /** Must be filled: while it is empty the main action is shut and the dialog names it. */
  required?: boolean;
  placeholder?: string;
  /** Where the dialog opens instead of its first field. */
  autoFocus?: boolean;
  className?: string;
}

/** One option of a select field. */
export interface FieldOption {
  value: string;
  label: string;
  disabled?: boolean;
}

/**
 * A field of a described form: what it holds (`kind`), which member of the
 * form's values (`name`), and how it is labelled. Numbers are held as typed
 * text and read by their rule; money as whole rials (null when empty); a date
 * as an ISO date (null when empty, or the last one with `keep`); a person or an item through the fields
 * their pickers offer (`personField`, `itemField`). `custom` draws what none
 * of these does.
 */
export type FormField<V extends object> =
  | (FieldBase & { kind: "text"; name: KeysOf<V, string>; maxLength?: number })
  | (FieldBase & { kind: "code"; name: KeysOf<V, string>; maxLength?: number })
  | (FieldBase & { kind: "number"; name: KeysOf<V, string>; rule: NumberRule })
  | (FieldBase & { kind: "money"; name: KeysOf<V, bigint | null>; allowNegative?: boolean; showWords?: boolean })
  | (FieldBase & {
      kind: "date";
      name: KeysOf<V, IsoDate | null>;
      /** Clearing the box (or typing half a date) keeps the last whole date the form held: a date that is never sent empty. */
      keep?: boolean;
    })
  | (FieldBase & { kind: "select"; name: KeysOf<V, string>; options: readonly FieldOption[] })
  | (FieldBase & { kind: "check"; name: KeysOf<V, boolean> })
  | (FieldBase & { kind: "textarea"; name: KeysOf<V, string>; rows?: number })
  | {
      kind: "custom";
      key: string;
      hidden?: boolean;
      render: (form: FormState<V>) => ReactNode;
      /** A field that must be filled: its label, and whether the values hold it (a person chosen). */
      required?: { label: string; filled: (values: V) => boolean };
    };

/**
 * The numbers of a described form read by their fields' rules. A field that
 * refuses what was typed shuts the form, so at submission every number reads.
 */
export interface FormNumbers<V extends object> {
  /** The number as a JavaScript number; null when left empty. */
  number(name: KeysOf<V, string>): number | null;
  /** The number scaled by 10^decimals of its rule; null when left empty. */
  scaled(name: KeysOf<V, string>): bigint | null;
  /** The number as plain decimal text with Latin digits ("1.5"); "" when left empty. */
  text(name: KeysOf<V, string>): string;
  /** A percent in basis points (100 × the percent, rounded: "12.5" is 1250); null when left empty. */
  bp(name: KeysOf<V, string>): number | null;
}

/** Reads the number fields of `fields` from `values`. */
export function formNumbers<V extends object>(fields: readonly FormField<V>[], values: V): FormNumbers<V> {
  const read = (name: KeysOf<V, string>) => {
    const field = fields.find((f) => f.kind === "number" && f.name === name);
    if (!field || field.kind !== "number") throw new Error("No number field named " + name);
    const reading = readTypedNumber(values[name] as string, field.rule);
    if (!reading.ok) throw new RangeError(reading.error);
    return reading;
  };
  return {
    number: (name) => {
      const r = read(name);
      return r.value === null ? null : Number(r.text);
    },
    scaled: (name) => read(name).value,
    text: (name) => read(name).text,
    bp: (name) => {
      const r = read(name);
      return r.value === null ? null : percentToBp(r.text);
    },
  };
}

/** The label a line names a field by: its text, or "فیلد لازم" for a label drawn otherwise. */
const labelText = (label: ReactNode) => (typeof label === "string" ? label : "فیلد لازم");

/** The required fields of a described form still empty, in the form's order, as the missing line names them. */
export function missingRequired<V extends object>(fields: readonly FormField<V>[], values: V): MissingField[] {
  const out: MissingField[] = [];
  for (const field of fields) {
    if (field.hidden) continue;
    if (field.kind === "custom") {
      if (field.required && !field.required.filled(values)) out.push({ label: field.required.label });
      continue;
    }
    if (!field.required || field.disabled) continue;
    const value = values[field.name] as unknown;
    const empty =
      field.kind === "check" ? value !== true : value === null || value === undefined || (typeof value === "string" && value.trim() === "");
    if (empty) out.push({ label: labelText(field.label) });
  }
  return out;
}

/** Draws one described field over the form's state. */
export function DescribedField<V extends object>({ field, form }: { field: FormField<V>; form: FormState<V> }) {
  if (field.hidden) return null;
  if (field.kind === "custom") return <>{field.render(form)}</>;
  const { values, set } = form;
  const common = {
    disabled: field.disabled,
    required: field.required,
    "data-autofocus": field.autoFocus ? true : undefined,
  };
  const text = (name: KeysOf<V, string>) => values[name] as string;
  const setText = (name: KeysOf<V, string>, value: string) => set(name, value as V[typeof name]);
  switch (field.kind) {
    case "check":
      return (
        <Check
          {...common}
          label={field.label}
          className={field.className}
          checked={values[field.name] as boolean}
          onCheckedChange={(checked) => set(field.name, checked as V[typeof field.name])}
        />
      );
    case "text":
      return (
        <Field label={field.label} hint={field.hint} className={field.className}>
          <Input {...common} placeholder={field.placeholder} maxLength={field.maxLength} value={text(field.name)} onChange={(e) => setText(field.name, e.target.value)} />
        </Field>
      );
    case "code":
      return (
        <Field label={field.label} hint={field.hint} className={field.className}>
          <CodeInput {...common} placeholder={field.placeholder} maxLength={field.maxLength} value={text(field.name)} onChange={(e) => setText(field.name, e.target.value)} />
        </Field>
      );
    case "textarea":
      return (
        <Field label={field.label} hint={field.hint} className={field.className}>
          <Textarea {...common} placeholder={field.placeholder} rows={field.rows} value={text(field.name)} onChange={(e) => setText(field.name, e.target.value)} />
        </Field>
      );
    case "number":
      return (
        <Field label={field.label} hint={field.hint} className={field.className}>
          <NumberInput {...common} placeholder={field.placeholder} rule={numberRule(field.rule)} text={text(field.name)} onTextChange={(t) => setText(field.name, t)} />
        </Field>
      );
    case "money":
      return (
        <Field label={field.label} hint={field.hint} className={field.className}>
          <MoneyInput
            {...common}
            placeholder={field.placeholder}
            allowNegative={field.allowNegative}
            showWords={field.showWords}
            value={values[field.name] as bigint | null}
            onValueChange={(v) => set(field.name, v as V[typeof field.name])}
          />
        </Field>
      );
    case "date":
      return (
        <Field label={field.label} hint={field.hint} className={field.className}>
          <DateInput
            {...common}
            value={values[field.name] as IsoDate | null}
            onValueChange={(v) => {
              if (v || !field.keep) set(field.name, v as V[typeof field.name]);
            }}
          />
        </Field>
      );
    case "select":
      return (
        <Field label={field.label} hint={field.hint} className={field.className}>
          <Select {...common} value={text(field.name)} onChange={(e) => setText(field.name, e.target.value)}>
            {field.placeholder !== undefined && <option value="">{field.placeholder}</option>}
            {field.options.map((o) => (
              <option key={o.value} value={o.value} disabled={o.disabled}>
                {o.label}
              </option>
            ))}
          </Select>
        </Field>
      );
  }
}
