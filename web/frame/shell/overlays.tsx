"use client";

import { createContext, useContext } from "react";

/**
 * What the header and the keyboard open over the logged-in frame: the global
 * search (Ctrl+K) and the help panel (F1). The help layer provides the real
 * value; without it the buttons do nothing.
 */
export interface FrameOverlays {
  openSearch: () => void;
  openHelp: (topicId?: string) => void;
  /** The current page has a help topic the user has not seen yet. */
  helpUnseen: boolean;
}

const noOverlays: FrameOverlays = { openSearch: () => {}, openHelp: () => {}, helpUnseen: false };

export const FrameOverlaysContext = createContext<FrameOverlays>(noOverlays);

export function useFrameOverlays(): FrameOverlays {
  return useContext(FrameOverlaysContext);
}
