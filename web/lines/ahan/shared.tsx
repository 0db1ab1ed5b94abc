"use client";

import type { ReactNode } from "react";
import { LineGate } from "@/frame/ui";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.AHAN_LINE);

/** The steel pages stop with the checker's error when the line's configuration or demo data fail their check. */
export function SteelLine({ children }: { children: ReactNode }) {
  return <LineGate line={loadLine}>{children}</LineGate>;
}
