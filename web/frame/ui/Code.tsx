"use client";

import type { ComponentProps, ReactNode } from "react";
import { cn } from "./cn";
import { fieldClass } from "./fields";
import { balanceIsolates } from "./bidi";

/**
 * A code shown as it is: ticket codes, serial, passport, card and sheba numbers,
 * barcodes' text lines, e-mail and web addresses, keys. Left to right, isolated
 * from the Persian text around it, in the Latin-digit face (the body face draws
 * Latin digits as Persian ones, which would turn "C7JXTX" into "C۷JXTX").
 * Amounts, counts and dates are not codes: they stay in Persian digits.
 */
export function Code({ children, className, ...rest }: { children?: ReactNode } & ComponentProps<"bdi">) {
  return (
    <bdi dir="ltr" className={cn("code-text", className)} {...rest}>
      {typeof children === "string" ? balanceIsolates(children) : children}
    </bdi>
  );
}

/** A text box for a code: typed left to right in the Latin-digit face. */
export function CodeInput({ className, ...rest }: ComponentProps<"input">) {
  return <input dir="ltr" spellCheck={false} autoComplete="off" className={cn(fieldClass, "code-text h-11 text-left", className)} {...rest} />;
}
