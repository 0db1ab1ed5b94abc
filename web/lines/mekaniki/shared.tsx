"use client";

import type { ReactNode } from "react";
import { ErrorState } from "@/frame/ui";
import { MEKANIKI_LINE } from "./config";

/** The garage pages stop with the checker's error when the line's configuration or demo data fail their check. */
export function GarageLine({ children }: { children: ReactNode }) {
  if (!MEKANIKI_LINE.ok) return <ErrorState message={MEKANIKI_LINE.error} />;
  return <>{children}</>;
}
