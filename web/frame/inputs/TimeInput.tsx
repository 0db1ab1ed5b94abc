"use client";

import { useEffect, useRef, useState, type ComponentProps } from "react";
import { toLatinDigits, toPersianDigits } from "@/framework/value";
import { cn } from "@/frame/ui/cn";
import { Input } from "@/frame/ui/fields";
import { useValidityRef } from "./validity";

export interface TimeInputProps extends Omit<ComponentProps<"input">, "value" | "onChange" | "defaultValue" | "type"> {
  /** The time "HH:mm" (24 hours), or "" for none. */
  value: string;
  /** "HH:mm" when the typed text reads as a time, "" while it is empty, incomplete or wrong. */
  onValueChange: (value: string) => void;
}

/** Message of a typed time that is no time; also what the browser shows when the form is sent. */
export const TIME_REFUSED = "ساعت نامعتبر: ";

/** "HH:mm" of a typed time ("9:5" is not one, "9:05" and "۰۹:۰۵" are), or null. */
export function readTime(text: string): string | null {
  const m = /^(\d{1,2}):(\d{2})$/.exec(toLatinDigits(text.trim()));
  if (!m || Number(m[1]) > 23 || Number(m[2]) > 59) return null;
  return `${m[1].padStart(2, "0")}:${m[2]}`;
}

/**
 * Entry of a time of day "HH:mm" in Persian digits (Latin digits are read as
 * well). A text that gives no time marks the box invalid and is reported to the
 * refusal scope; the value handed back is then "".
 */
export function TimeInput({ value, onValueChange, className, placeholder = "۰۹:۳۰", ref, ...rest }: TimeInputProps) {
  const [text, setText] = useState(() => toPersianDigits(value));
  const textRef = useRef(text);
  textRef.current = text;

  useEffect(() => {
    if (value !== (readTime(textRef.current) ?? "")) setText(toPersianDigits(value));
  }, [value]);

  const parsed = readTime(text);
  const complete = toLatinDigits(text).length >= 5;
  const setRefs = useValidityRef(text !== "" && parsed === null ? TIME_REFUSED + text : null, ref);

  return (
    <Input
      {...rest}
      ref={setRefs}
      type="text"
      inputMode="numeric"
      dir="ltr"
      placeholder={placeholder}
      aria-invalid={complete && parsed === null ? true : undefined}
      className={cn("text-left", complete && parsed === null && "border-red-500 focus:border-red-500 focus:ring-red-500", className)}
      value={text}
      onChange={(e) => {
        // Two hour digits typed get the ":" for the user; a ":" typed right after it is not doubled.
        let next = toLatinDigits(e.target.value).replace(/[^0-9:]/g, "").replace(/:{2,}/g, ":");
        if (next.length > toLatinDigits(text).length && /^\d{2}$/.test(next)) next += ":";
        setText(toPersianDigits(next));
        onValueChange(readTime(next) ?? "");
      }}
    />
  );
}
