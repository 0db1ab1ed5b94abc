"use client";

import type { ComponentProps, ReactNode } from "react";
import { Code } from "./Code";
import { cn } from "./cn";
import { balanceIsolates, showDirectionControls } from "./bidi";

export { balanceIsolates, isolatedText, showDirectionControls } from "./bidi";

/*
 * Text that comes from outside — a name or address sent by the service, typed by
 * another business or by an outside application — is shown in a run of its own,
 * so that its direction cannot spill into the sentence around it: an app name
 * ending in an RTL override would otherwise carry the closing «» and the words
 * after it along with it.
 */

/**
 * Outside text (a name, a label) in an isolated run, in the direction of its
 * own first letter. `asTyped` draws its digits as they were typed, in the
 * Latin-digit cut: a name that carries a model code ("PS5 شماره ۱") keeps the
 * code's Latin digits and the Persian digits written in it.
 */
export function Outside({
  children,
  asTyped = false,
  className,
  ...rest
}: { children?: ReactNode; asTyped?: boolean } & Omit<ComponentProps<"bdi">, "children">) {
  return (
    <bdi className={cn(asTyped && "latin-digits", className) || undefined} {...rest}>
      {typeof children === "string" ? balanceIsolates(children) : children}
    </bdi>
  );
}

/** An outside web or e-mail address: a left-to-right code run with its direction controls shown. */
export function OutsideAddress({ value, ...rest }: { value: string } & Omit<ComponentProps<"bdi">, "children">) {
  return <Code {...rest}>{showDirectionControls(value)}</Code>;
}
