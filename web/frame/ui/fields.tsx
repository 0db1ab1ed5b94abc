"use client";

import type { ComponentProps, ReactNode } from "react";
import { toPersianDigits } from "@/framework/value";
import { cn } from "./cn";
import { fieldClass, fieldPieces } from "./pieces";
import { codeLedText } from "./bidi";

export { fieldClass, type InputKind, type FieldProps } from "./pieces";

const pieces = fieldPieces(cn);

/** A text box; a caller's classes win over its own where they conflict. */
export const Input = pieces.Input;

export function Select({ className, ...rest }: ComponentProps<"select">) {
  return <select className={cn(fieldClass, "h-11", className)} {...rest} />;
}

/**
 * An option led by a code ("1101 صندوق", "فاکتور A4" as `code="A4"`): an option
 * holds no markup, so the code is set in a left-to-right isolate and the select
 * holding such an option is drawn in the Latin-digit cut (the style sheet finds
 * it by `data-code`); the label's digits are written Persian here.
 */
export function CodeOption({
  code,
  label,
  codeAfter = false,
  ...rest
}: { code: string | null | undefined; label: string; codeAfter?: boolean } & Omit<ComponentProps<"option">, "children" | "label">) {
  const persian = toPersianDigits(label);
  const text = codeAfter && code ? `${persian} ${codeLedText("", code).trimEnd()}` : codeLedText(persian, code);
  return (
    <option data-code="" {...rest}>
      {text}
    </option>
  );
}

export function Textarea({ className, ...rest }: ComponentProps<"textarea">) {
  return <textarea className={cn(fieldClass, "min-h-20 py-2", className)} {...rest} />;
}

/**
 * A label holding the label text and the control, then the error in red or
 * else the hint in grey (outside the label, so the control's name is the label alone).
 */
export const Field = pieces.Field;

/**
 * A check box, with its label beside it when it has one: a setting in a form,
 * or a row picked in a table (no `label`, an `aria-label` naming the row).
 * `onCheckedChange` takes the new state; the whole label toggles the box.
 * `className` goes to the label when there is one, else to the box.
 */
export function Check({
  label,
  onCheckedChange,
  onChange,
  className,
  ...rest
}: { label?: ReactNode; onCheckedChange?: (checked: boolean) => void } & Omit<ComponentProps<"input">, "type">) {
  const box = (
    <input
      type="checkbox"
      {...rest}
      className={label === undefined ? className : undefined}
      onChange={(e) => {
        onChange?.(e);
        onCheckedChange?.(e.target.checked);
      }}
    />
  );
  if (label === undefined) return box;
  return (
    <label className={className ?? "flex items-center gap-2 text-sm"}>
      {box}
      <span>{label}</span>
    </label>
  );
}
