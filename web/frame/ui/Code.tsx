"use client";

import type { ComponentProps, ReactNode } from "react";
import { cn } from "./cn";
import { fieldClass } from "./fields";
import { balanceIsolates } from "./bidi";

/**
 * What an identifier is. Each kind is drawn with Latin digits, left to right
 * and isolated from the Persian text around it; the kind says how it sits:
 * - `code`: codes, serials, IMEI, card, sheba and cheque numbers, national
 *   IDs, passports, barcodes' text lines, one-time codes, sizes ("A4",
 *   "205/55R16"), method names ("HMAC-SHA256"): kept on one line.
 * - `phone`: a phone or mobile number shown for reading, kept on one line.
 * - `key`: a key hint ("F9"), drawn as a keyboard key.
 * - `link`: a web or e-mail address or a file name, which may break anywhere
 *   when it is longer than its box.
 */
export type CodeKind = "code" | "phone" | "key" | "link";

const KIND_CLASS: Record<CodeKind, string> = {
  code: "whitespace-nowrap",
  phone: "whitespace-nowrap",
  key: "whitespace-nowrap rounded border border-gray-300 px-1 text-[0.85em] dark:border-gray-600",
  link: "break-all",
};

/**
 * An identifier shown as it is (see `CodeKind`): left to right, isolated from
 * the Persian text around it, in the Latin-digit face (the body face draws
 * Latin digits as Persian ones, which would turn "C7JXTX" into "C۷JXTX").
 * Amounts, counts and dates are not codes: they stay in Persian digits.
 */
export function Code({
  kind = "code",
  children,
  className,
  ...rest
}: { kind?: CodeKind; children?: ReactNode } & ComponentProps<"bdi">) {
  const text = typeof children === "string" ? balanceIsolates(children) : children;
  if (kind === "key") {
    return (
      <kbd dir="ltr" className={cn("code-text", KIND_CLASS.key, className)} data-kind="key" {...(rest as ComponentProps<"kbd">)}>
        {text}
      </kbd>
    );
  }
  return (
    <bdi dir="ltr" className={cn("code-text", KIND_CLASS[kind], className)} data-kind={kind} {...rest}>
      {text}
    </bdi>
  );
}

/** The input mode a box of each kind asks the on-screen keyboard for. */
const KIND_INPUT_MODE: Record<CodeKind, ComponentProps<"input">["inputMode"]> = {
  code: undefined,
  phone: "tel",
  key: undefined,
  link: "url",
};

/**
 * A text box for an identifier (see `CodeKind`): typed left to right in the
 * Latin-digit face, without spelling marks or the browser's suggestions.
 */
export function CodeInput({ kind = "code", className, ...rest }: { kind?: CodeKind } & ComponentProps<"input">) {
  return (
    <input
      dir="ltr"
      spellCheck={false}
      autoComplete="off"
      inputMode={KIND_INPUT_MODE[kind]}
      className={cn(fieldClass, "code-text h-11 text-left", className)}
      {...rest}
    />
  );
}
