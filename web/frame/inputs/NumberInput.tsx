"use client";

import type { ComponentProps } from "react";
import { numberRule, readTypedNumber, type NumberRule, type TypedNumber } from "@/framework/value";
import { cn } from "@/frame/ui/cn";
import { Input } from "@/frame/ui/fields";
import { useValidityRef } from "./validity";

export interface NumberInputProps extends Omit<ComponentProps<"input">, "value" | "onChange" | "defaultValue" | "type"> {
  /** The text as typed; the page keeps it so that what the user sees is never rewritten. */
  text: string;
  /** Every keystroke: the new text and the reader's verdict on it. */
  onTextChange: (text: string, reading: TypedNumber) => void;
  /** Fraction digits and sign the field accepts: a named rule ("quantity", "percent"…) or a rule of its own (see `NUMBER_RULES`). */
  rule?: NumberRule;
}

/**
 * A number typed in a text box, read through `readTypedNumber`: Persian digits
 * and "٫" are folded, and a text the reader refuses ("1.2.3", "abc") shows its
 * message and marks the box invalid, which stops the form around it.
 */
export function NumberInput({ text, onTextChange, rule: given, className, ref, ...rest }: NumberInputProps) {
  const rule = numberRule(given);
  const reading = readTypedNumber(text, rule);
  const error = reading.ok ? null : reading.error;
  const setRefs = useValidityRef(error, ref);

  return (
    <div className="w-full">
      <Input
        {...rest}
        ref={setRefs}
        type="text"
        inputMode={rule?.decimals ? "decimal" : "numeric"}
        dir="ltr"
        aria-invalid={error ? true : undefined}
        className={cn("text-left", error && "border-red-500 focus:border-red-500 focus:ring-red-500", className)}
        value={text}
        onChange={(e) => onTextChange(e.target.value, readTypedNumber(e.target.value, rule))}
      />
      {error && <p className="mt-1 text-xs text-red-600 dark:text-red-400">{error}</p>}
    </div>
  );
}
