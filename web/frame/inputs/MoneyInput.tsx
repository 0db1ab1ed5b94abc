"use client";

import { useEffect, useRef, useState, type ComponentProps } from "react";
import { formatMoney, numberToWords, readTypedNumber, toLatinDigits } from "@/framework/value";
import { cn } from "@/frame/ui/cn";
import { Input } from "@/frame/ui/fields";
import { useValidityRef } from "./validity";

export interface MoneyInputProps extends Omit<ComponentProps<"input">, "value" | "onChange" | "defaultValue" | "type"> {
  value: bigint | null;
  onValueChange: (value: bigint | null) => void;
  /** Shows the amount in Persian words under the box. */
  showWords?: boolean;
  allowNegative?: boolean;
}

interface Reading {
  /** What the box shows. */
  text: string;
  /** The amount, or null for an empty box or a refused text. */
  value: bigint | null;
  /** Why the text was refused. */
  error: string | null;
}

const textOf = (value: bigint | null) => (value === null ? "" : formatMoney(value, { persian: false, separator: "," }));

/**
 * Reads what was typed: digits folded to Latin, everything but digits, a
 * leading "-" and a decimal point dropped, then the value kit's reader. A
 * decimal point is kept so that a fraction is refused with a message rather
 * than run into the whole rials.
 */
export function readMoneyText(typed: string, allowNegative: boolean): Reading {
  let s = toLatinDigits(typed).replace(/\u066B/g, ".").replace(/[^0-9.\-]/g, "");
  s = s.replace(/(?!^)-/g, "");
  if (!allowNegative) s = s.replace(/-/g, "");
  if (s === "" || s === "-") return { text: s, value: null, error: null };
  const read = readTypedNumber(s, { allowNegative });
  if (!read.ok) return { text: s, value: null, error: read.error };
  if (read.value === null) return { text: s, value: null, error: null };
  // A text with a decimal point ("12." while typing "12.5") stays as typed.
  if (s.includes(".")) return { text: s, value: read.value, error: null };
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

  return (
    <div className="w-full">
      <Input
        {...rest}
        ref={setRefs}
        type="text"
        inputMode="numeric"
        dir="ltr"
        aria-invalid={error ? true : undefined}
        className={cn("text-left", error && "border-red-500 focus:border-red-500 focus:ring-red-500", className)}
        value={text}
        onChange={(e) => {
          const r = readMoneyText(e.target.value, allowNegative);
          setText(r.text);
          setError(r.error);
          reported.current = r.value;
          onValueChange(r.value);
        }}
      />
      {error && <p className="mt-1 text-xs text-red-600 dark:text-red-400">{error}</p>}
      {showWords && !error && value !== null && value !== 0n && (
        <p className="mt-1 text-xs text-gray-500 dark:text-gray-400">{numberToWords(value) + " ریال"}</p>
      )}
    </div>
  );
}
