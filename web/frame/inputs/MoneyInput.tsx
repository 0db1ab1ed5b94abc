"use client";

import { useEffect, useId, useRef, useState, type ComponentProps } from "react";
import { cleanRialText, formatMoney, numberToWords, readRialText, toLatinDigits } from "@/framework/value";
import { cn } from "@/frame/ui/cn";
import { Input } from "@/frame/ui/fields";
import { useFieldLabelledBy } from "@/frame/ui/pieces";
import { useValidityRef } from "./validity";

export interface MoneyInputProps extends Omit<ComponentProps<"input">, "value" | "onChange" | "defaultValue" | "type"> {
  value: bigint | null;
  onValueChange: (value: bigint | null) => void;
  /** Shows the amount in Persian words under the box. */
  showWords?: boolean;
  allowNegative?: boolean;
  /** Every keystroke: whether the box now refuses what it holds (it reports a refused text as null, like an empty one). */
  onRefusedChange?: (refused: boolean) => void;
}

interface Reading {
  /** What the box shows. */
  text: string;
  /** The amount, or null for an empty box or a refused text. */
  value: bigint | null;
  /** Why the text was refused. */
  error: string | null;
}

const textOf = (value: bigint | null) => (value === null ? "" : formatMoney(value, { persian: false }));

/** A text whose marks group it by threes, as the box draws an amount. */
const GROUPED = /^-?\d{1,3}(?:[,\u066C]\d{3})*$/;
const MARK = /[.,\u066B\u066C]/;

/**
 * What the user put in when `before` became `typed`: the part of `typed`
 * between what the two texts share at the start and at the end.
 */
function insertedPart(before: string, typed: string): string {
  let head = 0;
  while (head < before.length && head < typed.length && before[head] === typed[head]) head++;
  let tail = 0;
  while (tail < before.length - head && tail < typed.length - head && before[before.length - 1 - tail] === typed[typed.length - 1 - tail]) tail++;
  return typed.slice(head, typed.length - tail);
}

/**
 * Reads what was typed through the value kit's rial reader: digits folded to
 * Latin, letters and a "-" inside the digits dropped, "." and "٫" taken as
 * thousands marks only before three digits (a fraction is refused with a
 * message rather than run into the whole rials), a grouping mark that does
 * not group by threes ("1,5") refused rather than dropped, more than 18
 * digits refused. A whole amount typed without a point is shown grouped with
 * "٬"; a text with "." or "٫" (or a refused one) stays as typed, so that a
 * point typed on the way to a fraction ("12.000" then "5") is never turned
 * into a grouping mark the next digit would run into.
 *
 * `before` is the text the box showed before this keystroke. When it was
 * grouped by threes and the keystroke put in no mark (a digit typed or
 * deleted between the marks, a mark deleted), the marks are the box's own
 * drawing, not the user's: they are dropped and the digits grouped again.
 */
export function readMoneyText(typed: string, allowNegative: boolean, before?: string): Reading {
  const cleaned = cleanRialText(typed, allowNegative);
  const own = before !== undefined && GROUPED.test(toLatinDigits(before)) && !MARK.test(insertedPart(before, typed));
  const s = own ? cleaned.replace(/[,\u066C]/g, "") : cleaned;
  const read = readRialText(s, allowNegative);
  if (!read.ok) return { text: cleaned, value: null, error: read.error };
  if (read.value === null || /[.\u066B]/.test(s)) return { text: s, value: read.value, error: null };
  const negative = s.startsWith("-");
  const abs = read.value < 0n ? -read.value : read.value;
  return { text: (negative ? "-" : "") + textOf(abs), value: read.value, error: null };
}

/** Entry of a whole rial amount; reports the value on every keystroke. */
export function MoneyInput({
  value,
  onValueChange,
  showWords,
  allowNegative = false,
  onRefusedChange,
  className,
  ref,
  ...rest
}: MoneyInputProps) {
  const [text, setText] = useState(() => textOf(value));
  const [error, setError] = useState<string | null>(null);
  // The value the current text stands for, as last reported.
  const reported = useRef<bigint | null>(value);

  useEffect(() => {
    if (value !== reported.current) {
      reported.current = value;
      setText(textOf(value));
      setError(null);
    }
  }, [value]);

  // A refused text blocks the form it is in (the browser's own check).
  const setRefs = useValidityRef(error, ref);
  // The refusal and the amount in words describe the box; drawn inside a
  // field's label, they are kept out of its name, which stays the label.
  const noteId = useId();
  const labelledBy = useFieldLabelledBy(rest);
  const words = showWords && !error && value !== null && value !== 0n;
  const described = [rest["aria-describedby"], error && `${noteId}-error`, words && `${noteId}-words`].filter(Boolean).join(" ");

  return (
    <div className="w-full">
      <Input
        {...rest}
        ref={setRefs}
        type="text"
        inputMode="numeric"
        dir="ltr"
        aria-invalid={error ? true : undefined}
        aria-labelledby={labelledBy}
        aria-describedby={described || undefined}
        className={cn("text-left", error && "border-red-500 focus:border-red-500 focus:ring-red-500", className)}
        value={text}
        onChange={(e) => {
          const r = readMoneyText(e.target.value, allowNegative, text);
          setText(r.text);
          setError(r.error);
          reported.current = r.value;
          onRefusedChange?.(r.error !== null);
          onValueChange(r.value);
        }}
      />
      {error && (
        <p id={`${noteId}-error`} aria-hidden className="mt-1 text-xs text-red-600 dark:text-red-400">
          {error}
        </p>
      )}
      {words && (
        <p id={`${noteId}-words`} aria-hidden className="mt-1 text-xs text-gray-500 dark:text-gray-400">
          {numberToWords(value ?? 0n) + " ریال"}
        </p>
      )}
    </div>
  );
}
