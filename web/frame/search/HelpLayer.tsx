"use client";

import { useEffect, useMemo, useState, type ReactNode } from "react";
import { FrameOverlaysContext, type FrameOverlays } from "@/frame/shell/overlays";
import { WidgetBoundary } from "@/frame/banners/WidgetBoundary";
import { LoadingState } from "@/frame/ui/states";
import { lazyPiece, whenIdle } from "@/frame/ui/lazyPiece";
import type { InvoiceTypeLabels } from "./GlobalSearch";
import { HelpProvider, useHelp, useHelpUnseen } from "./help";

/** Drawn over the page while an overlay's code loads (its first opening, before the page was idle). */
const overlayLoading = (
  <div className="fixed inset-0 z-50 flex items-start justify-center p-4 pt-[10vh] print:hidden">
    <div className="rounded-xl bg-white px-6 shadow-2xl dark:bg-gray-900">
      <LoadingState />
    </div>
  </div>
);

// The overlays are not part of the frame's first load: each comes when first opened,
// or once the page is idle, whichever is sooner.
const GlobalSearch = lazyPiece(() => import("./GlobalSearch").then((m) => m.GlobalSearch), overlayLoading);
const HelpPanel = lazyPiece(() => import("./HelpPanel").then((m) => m.HelpPanel), overlayLoading);
const GuidedTour = lazyPiece(() => import("./GuidedTour").then((m) => m.GuidedTour), overlayLoading);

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

  useEffect(
    () =>
      whenIdle(() => {
        void GlobalSearch.preload().catch(() => undefined);
        void HelpPanel.preload().catch(() => undefined);
      }),
    [],
  );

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
        {searchOpen && <GlobalSearch open onClose={() => setSearchOpen(false)} invoiceTypeLabels={invoiceTypeLabels} />}
      </WidgetBoundary>
      <WidgetBoundary resetKey={helpOpen ? openCount : -1} onError={closeHelp}>
        {helpOpen && <HelpPanel />}
      </WidgetBoundary>
      <WidgetBoundary resetKey={tourId} onError={endTour}>
        {tourId !== null && <GuidedTour />}
      </WidgetBoundary>
    </FrameOverlaysContext.Provider>
  );
}
