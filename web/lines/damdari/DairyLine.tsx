"use client";

import type { ReactNode } from "react";
import { ErrorState } from "@/frame/ui";
import { DAMDARI_LINE } from "./config";

/** The dairy pages stop with the checker's error when the line's configuration or demo data fail their check. */
export function DairyLine({ children }: { children: ReactNode }) {
  if (!DAMDARI_LINE.ok) return <ErrorState message={DAMDARI_LINE.error} />;
  return <>{children}</>;
}
