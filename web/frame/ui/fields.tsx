"use client";

import type { ComponentProps, ReactNode } from "react";
import { toPersianDigits } from "@/framework/value";
import { cn } from "./cn";
import { codeLedText } from "./bidi";

/** The shared field look: rounded border, primary focus outline, grey when disabled. */
export const fieldClass =
  "w-full rounded-lg border border-gray-300 bg-white px-3 text-gray-900 outline-none transition " +
  "focus:border-[var(--kelvaro-primary)] focus:ring-1 focus:ring-[var(--kelvaro-primary)] " +
  "disabled:cursor-not-allowed disabled:bg-gray-100 disabled:text-gray-500 " +
  "dark:border-gray-600 dark:bg-gray-900 dark:text-gray-100 dark:disabled:bg-gray-800";

/**
 * What a text box holds when it is no Persian text: an identifier (`code`),
 * a phone number or an address is typed left to right in the Latin-digit
 * face, without the browser's spelling marks.
 */
export type InputKind = "text" | "code" | "phone" | "link";

const INPUT_MODE: Partial<Record<InputKind, ComponentProps<"input">["inputMode"]>> = { phone: "tel", link: "url" };

export function Input({ kind = "text", className, ...rest }: { kind?: InputKind } & ComponentProps<"input">) {
  if (kind === "text") return <input className={cn(fieldClass, "h-11", className)} {...rest} />;
  return (
    <input
      dir="ltr"
      spellCheck={false}
      inputMode={INPUT_MODE[kind]}
      className={cn(fieldClass, "code-text h-11 text-left", className)}
      {...rest}
    />
  );
}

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

export interface FieldProps {
  label?: ReactNode;
  error?: ReactNode;
  hint?: ReactNode;
  className?: string;
  children?: ReactNode;
}

/**
 * A label holding the label text and the control, then the error in red or
 * else the hint in grey (outside the label, so the control's name is the label alone).
 */
export function Field({ label, error, hint, className, children }: FieldProps) {
  return (
    <div className={cn("flex flex-col gap-1 text-sm", className)}>
      <label className="flex flex-col gap-1">
        {label !== undefined && label !== null && (
          <span className="font-medium text-gray-700 dark:text-gray-300">{label}</span>
        )}
        {children}
      </label>
      {error ? (
        <span className="text-xs text-red-600 dark:text-red-400">{error}</span>
      ) : hint ? (
        <span className="text-xs text-gray-500 dark:text-gray-400">{hint}</span>
      ) : null}
    </div>
  );
}
