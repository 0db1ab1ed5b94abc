"use client";

import { lazyDialog } from "@/frame/ui";
import type { SettlementDialogProps } from "./SettlementDialog";
import type { SettleAndPostProps } from "./SettleAndPost";

/** The settlement dialog, fetched once the page is idle rather than with the page. */
export const SettlementDialog = lazyDialog<SettlementDialogProps>(() =>
  import("./SettlementDialog").then((m) => m.SettlementDialog),
);

/**
 * `SettleAndPost` for the steps that open it on a click (a delivery, a
 * payout): its submission code comes once the page is idle, with the dialog.
 */
export const LazySettleAndPost = lazyDialog<SettleAndPostProps>(() => import("./SettleAndPost").then((m) => m.SettleAndPost));
