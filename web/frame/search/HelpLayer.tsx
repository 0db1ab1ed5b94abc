"use client";

import { useMemo, useState, type ReactNode } from "react";
import { FrameOverlaysContext, type FrameOverlays } from "@/frame/shell/overlays";
import { WidgetBoundary } from "@/frame/banners/WidgetBoundary";
import { GlobalSearch, type InvoiceTypeLabels } from "./GlobalSearch";
import { GuidedTour } from "./GuidedTour";
import { HelpPanel } from "./HelpPanel";
import { HelpProvider, useHelp, useHelpUnseen } from "./help";

/**
 * The help context around the logged-in frame, with its three overlays: the
 * global search, the help panel and the guided tour. The frame's header and
 * keys reach them through `useFrameOverlays`.
 */
export function HelpLayer({ children, invoiceTypeLabels }: { children: ReactNode; invoiceTypeLabels?: InvoiceTypeLabels }) {
  return (
    <HelpProvider>
      <Overlays invoiceTypeLabels={invoiceTypeLabels}>{children}</Overlays>
    </HelpProvider>
  );
}

function Overlays({ children, invoiceTypeLabels }: { children: ReactNode; invoiceTypeLabels?: InvoiceTypeLabels }) {
  const { openHelp, closeHelp, open: helpOpen, openCount, tourId, endTour } = useHelp();
  const helpUnseen = useHelpUnseen();
  const [searchOpen, setSearchOpen] = useState(false);

  const value = useMemo<FrameOverlays>(
    () => ({
      openSearch: () => setSearchOpen(true),
      openHelp: (topicId?: string) => openHelp(typeof topicId === "string" ? topicId : null),
      helpUnseen,
    }),
    [openHelp, helpUnseen],
  );

  return (
    <FrameOverlaysContext.Provider value={value}>
      {children}
      {/* An overlay that fails closes, and opens afresh the next time. */}
      <WidgetBoundary resetKey={searchOpen} onError={() => setSearchOpen(false)}>
        <GlobalSearch open={searchOpen} onClose={() => setSearchOpen(false)} invoiceTypeLabels={invoiceTypeLabels} />
      </WidgetBoundary>
      <WidgetBoundary resetKey={helpOpen ? openCount : -1} onError={closeHelp}>
        <HelpPanel />
      </WidgetBoundary>
      <WidgetBoundary resetKey={tourId} onError={endTour}>
        <GuidedTour />
      </WidgetBoundary>
    </FrameOverlaysContext.Provider>
  );
}
