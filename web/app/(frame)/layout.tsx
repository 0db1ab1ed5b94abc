"use client";

import type { ReactNode } from "react";
import { FrameLayout } from "@/frame/shell/FrameLayout";
import { DataProviders } from "@/frame/shell/DataProviders";
import { SyncBadge } from "@/devices-pos/offline/SyncBadge";
import { INVOICE_TYPE_LABELS } from "@/shared/vocabulary";

/** The query cache and business context, and the logged-in frame with what the business rooms put in it: the sync badge and the invoice names of the search. */
export default function FrameRoutesLayout({ children }: { children: ReactNode }) {
  return (
    <DataProviders>
      <FrameLayout status={<SyncBadge />} invoiceTypeLabels={INVOICE_TYPE_LABELS}>
        {children}
      </FrameLayout>
    </DataProviders>
  );
}
