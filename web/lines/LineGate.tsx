"use client";

import type { ReactNode } from "react";
import { ErrorState } from "@/frame/ui";
import type { LineDefinition } from "@/framework/edition";

/** A line page stops with the checker's error when its line's configuration or demo data fail their check. */
export function LineGate({ line, children }: { line: LineDefinition; children: ReactNode }) {
  if (!line.ok) return <ErrorState message={line.error} />;
  return <>{children}</>;
}
