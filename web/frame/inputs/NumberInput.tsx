"use client";

import { useCallback, useId, useLayoutEffect, useRef, type ComponentProps } from "react";
import { formatMeasure, numberRule, readTypedNumber, type NumberRule, type TypedNumber } from "@/framework/value";
import { cn } from "@/frame/ui/cn";
import { Input } from "@/frame/ui/fields";
import { useFieldLabelledBy } from "@/frame/ui/pieces";
import { useValidityRef } from "./validity";

export interface NumberInputProps extends Omit<ComponentProps<"input">, "value" | "onChange" | "defaultValue" | "type"> {
  /**
   * The text as typed; the page keeps it so that what the user sees is never
   * rewritten. A decimal point is held as "." and drawn as "٫" (the page may
   * start the box with "0.15"; the user sees "۰٫۱۵" and either sign may be typed).
   */
  text: string;
  /** Every keystroke: the new text and the reader's verdict on it. */
  onTextChange: (text: string, reading: TypedNumber) => void;
  /** Fraction digits and sign the field accepts: a named rule ("quantity", "percent"…) or a rule of its own (see `NUMBER_RULES`). */
  rule?: NumberRule;
  /**
   * Classes of the box's wrapper (the box and its refusal line), which takes
   * the full width by default; a box inside a row of other controls gives its
   * own width here ("w-32").
   */
  wrapperClassName?: string;
  /**
   * Shows the figure grouped under the box ("۱٬۰۰۰٬۰۰۰" for "1000000") once
   * it has four whole digits or more: the box keeps what the user types as
   * typed, and the line under it reads the figure back while it is typed.
   */
  showGrouped?: boolean;
  /**
   * What a text the reader refuses does: by default ("refuse") the box says
   * why, is marked invalid and shuts the actions of its form. A calculator
   * that sends nothing and counts what it cannot read as 0 says "zero": the
   * box then neither refuses nor shuts anything.
   */
  unreadable?: "refuse" | "zero";
}

const DIGIT = "[0-9\u06F0-\u06F9\u0660-\u0669]";
const LATIN_POINT = new RegExp(`(${DIGIT})\\.(?=${DIGIT})`, "g");
const PERSIAN_POINT = new RegExp(`(${DIGIT})\u066B(?=${DIGIT})`, "g");

/** The box's drawing of a page's number text: a "." between digits is the decimal sign "٫" ("0.15" is drawn "0٫15"). */
export function numberBoxText(text: string): string {
  return text.replace(LATIN_POINT, "$1\u066B");
}

/** The page's form of the box's text: the "٫" drawn (or typed) between digits is given back as "." ("0٫15" gives "0.15"). */
export function pageNumberText(text: string): string {
  return text.replace(PERSIAN_POINT, "$1.");
}

/**
 * A number typed in a text box, read through `readTypedNumber`: Persian digits
 * and "٫" are folded, and a text the reader refuses ("1.2.3", "abc") shows its
 * message and marks the box invalid, which stops the form around it.
 */
export function NumberInput({
  text,
  onTextChange,
  rule: given,
  className,
  wrapperClassName,
  showGrouped = false,
  unreadable = "refuse",
  ref,
  placeholder,
  ...rest
}: NumberInputProps) {
  const rule = numberRule(given);
  const reading = readTypedNumber(text, rule);
  const error = reading.ok || unreadable === "zero" ? null : reading.error;
  const box = useRef<HTMLInputElement | null>(null);
  const setValidityRefs = useValidityRef(error, ref);
  const setRefs = useCallback(
    (el: HTMLInputElement | null) => {
      box.current = el;
      setValidityRefs(el);
    },
    [setValidityRefs],
  );
  // Where the caret stood when the user typed: drawing "." as "٫" rewrites the
  // box's text, which would otherwise throw the caret to the end.
  const caret = useRef<[number | null, number | null] | null>(null);
  const shown = numberBoxText(text);
  useLayoutEffect(() => {
    const el = box.current;
    const at = caret.current;
    caret.current = null;
    if (el && at && at[0] !== null && document.activeElement === el && el.selectionStart !== at[0]) {
      el.setSelectionRange(at[0], at[1]);
    }
  }, [shown]);

  // The refusal and the grouped reading describe the box; drawn inside a
  // field's label, they are kept out of its name, which stays the label.
  const noteId = useId();
  const labelledBy = useFieldLabelledBy(rest);
  const grouped = showGrouped && reading.ok && reading.value !== null && /\d{4}/.test(reading.text.split(".")[0]);
  const described = [rest["aria-describedby"], error && `${noteId}-error`, grouped && `${noteId}-grouped`].filter(Boolean).join(" ");
  return (
    <div className={cn("w-full", wrapperClassName)}>
      <Input
        {...rest}
        ref={setRefs}
        type="text"
        inputMode={rule?.decimals ? "decimal" : "numeric"}
        dir="ltr"
        aria-invalid={error ? true : undefined}
        aria-labelledby={labelledBy}
        aria-describedby={described || undefined}
        className={cn("text-left", error && "border-red-500 focus:border-red-500 focus:ring-red-500", className)}
        value={shown}
        placeholder={placeholder === undefined ? undefined : numberBoxText(placeholder)}
        onChange={(e) => {
          caret.current = [e.target.selectionStart, e.target.selectionEnd];
          const typed = pageNumberText(e.target.value);
          onTextChange(typed, readTypedNumber(typed, rule));
        }}
      />
      {error && (
        <p id={`${noteId}-error`} aria-hidden className="mt-1 text-xs text-red-600 dark:text-red-400">
          {error}
        </p>
      )}
      {grouped && (
        <p id={`${noteId}-grouped`} aria-hidden className="mt-1 text-xs text-gray-600 dark:text-gray-400" data-grouped-reading="">
          {formatMeasure(reading.text, { grouped: true })}
        </p>
      )}
    </div>
  );
}
