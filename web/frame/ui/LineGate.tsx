"use client";

import type { ReactNode } from "react";
import type { LineDefinition } from "@/framework/edition";
import { ErrorState } from "./states";

/** A line's pages stop with the checker's error when the line's configuration or demo data fail their check. */
export function LineGate({ line, children }: { line: LineDefinition; children: ReactNode }) {
  if (!line.ok) return <ErrorState message={line.error} />;
  return <>{children}</>;
}
