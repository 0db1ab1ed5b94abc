"use client";

import { useEffect, useState, type ReactNode } from "react";
import type { LineDefinition } from "@/framework/edition";
import { ErrorState } from "./states";

/**
 * A business line's pages stop with the checker's error when the line's
 * configuration or demo data fail their check.
 *
 * The configuration, its demo data and the checker are a chunk of their own,
 * loaded and checked as the page loads, beside its first drawing rather than
 * before it: nothing on the page reads them, and a correct build never fails
 * the check. `line` loads the checked line; give it a function made once, at
 * module level. A load that fails is thrown to the nearest error boundary.
 *
 *   const loadLine = () => import("./config").then((m) => m.FARSH_LINE);
 *   <LineGate line={loadLine}>…</LineGate>
 */
export function LineGate({ line, children }: { line: () => Promise<LineDefinition>; children: ReactNode }) {
  const [failure, setFailure] = useState<{ message: string } | { error: unknown } | null>(null);
  useEffect(() => {
    let live = true;
    line().then(
      (checked) => live && !checked.ok && setFailure({ message: checked.error }),
      (error: unknown) => live && setFailure({ error }),
    );
    return () => {
      live = false;
    };
  }, [line]);
  if (failure && "error" in failure) throw failure.error;
  if (failure) return <ErrorState message={failure.message} />;
  return <>{children}</>;
}
