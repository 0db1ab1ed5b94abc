"use client";

import type { ReactNode } from "react";
import { LineGate } from "@/frame/ui";
import { toLatinDigits } from "@/framework/value";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.AHAN_LINE);

/** The steel pages stop with the checker's error when the line's configuration or demo data fail their check. */
export function SteelLine({ children }: { children: ReactNode }) {
  return <LineGate line={loadLine}>{children}</LineGate>;
}

/** A rule count as typed: Persian digits read, and never below 1 (empty, 0 or no number reads 1). */
export function atLeastOne(text: string): number {
  const n = Number(toLatinDigits(text).trim());
  if (text.trim() === "" || !Number.isFinite(n)) return 1;
  return Math.max(1, Math.trunc(n));
}
