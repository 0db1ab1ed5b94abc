"use client";

import type { ReactNode } from "react";
import { ErrorState } from "@/frame/ui";
import { GOL_LINE } from "./config";

export const FLOWER_ORDERS_KEY = ["flower-orders"] as const;
export const GOL_FRESH_KEY = ["gol-fresh"] as const;

/** The florist's pages stop with the checker's error when the line's configuration or demo data fail their check. */
export function FloristLine({ children }: { children: ReactNode }) {
  if (!GOL_LINE.ok) return <ErrorState message={GOL_LINE.error} />;
  return <>{children}</>;
}
