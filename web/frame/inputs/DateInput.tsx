"use client";

import { useEffect, useRef, useState, type ComponentProps } from "react";
import { toLatinDigits, type IsoDate } from "@/framework/value";
import { cn } from "@/frame/ui/cn";
import { Input } from "@/frame/ui/fields";
import { isoToJalali, jalaliToIso } from "./dates";
import { useValidityRef } from "./validity";

export interface DateInputProps extends Omit<ComponentProps<"input">, "value" | "onChange" | "defaultValue" | "type"> {
  value: IsoDate | null;
  onValueChange: (value: IsoDate | null) => void;
}

/** Message of a typed date that is no date; also what the browser shows when the form is sent. */
export const DATE_REFUSED = "تاریخ شمسی نامعتبر: ";

/** Entry of a Jalali date "yyyy/MM/dd"; hands back the `IsoDate`, or null while incomplete or invalid. */
export function DateInput({ value, onValueChange, className, placeholder = "۱۴۰۵/۰۱/۰۱", ref, ...rest }: DateInputProps) {
  const [text, setText] = useState(() => isoToJalali(value));
  const textRef = useRef(text);
  textRef.current = text;

  useEffect(() => {
    if (value !== jalaliToIso(textRef.current)) setText(isoToJalali(value));
  }, [value]);

  const parsed = text.length >= 8 ? jalaliToIso(text) : null;
  const invalid = text.length >= 8 && parsed === null;

  // Typed text that gives no date (incomplete or wrong) blocks the form it is in.
  const setRefs = useValidityRef(text !== "" && parsed === null ? DATE_REFUSED + text : null, ref);

  return (
    <Input
      {...rest}
      ref={setRefs}
      type="text"
      inputMode="numeric"
      dir="ltr"
      placeholder={placeholder}
      aria-invalid={invalid ? true : undefined}
      className={cn("text-left", invalid && "border-red-500 focus:border-red-500 focus:ring-red-500", className)}
      value={text}
      onChange={(e) => {
        // A "/" typed right after the one added for the user is not doubled.
        let next = toLatinDigits(e.target.value).replace(/[^0-9/]/g, "").replace(/\/{2,}/g, "/");
        if (next.length > text.length && /^(\d{4}|\d{4}\/\d{2})$/.test(next)) next += "/";
        setText(next);
        onValueChange(next.length >= 8 ? jalaliToIso(next) : null);
      }}
    />
  );
}
