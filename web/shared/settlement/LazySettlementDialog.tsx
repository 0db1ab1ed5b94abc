"use client";

import { lazyDialog } from "@/frame/ui";
import type { SettlementDialogProps } from "./SettlementDialog";

/** The settlement dialog, fetched once the page is idle rather than with the page. */
export const SettlementDialog = lazyDialog<SettlementDialogProps>(() =>
  import("./SettlementDialog").then((m) => m.SettlementDialog),
);
