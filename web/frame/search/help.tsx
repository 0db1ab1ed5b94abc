"use client";

import { createContext, useCallback, useContext, useEffect, useMemo, useState, type ReactNode } from "react";
import { usePathname } from "next/navigation";
import { useSession } from "@/frame/session";
import { EDITION, type HelpTopic } from "@/framework/edition";
import { matchHelpTopic } from "@/framework/help/search";

/** Local-storage key of the help topics the user has already seen (a JSON array of ids). */
export const HELP_SEEN_KEY = "kelvaro.help.seen";

export function readSeenTopics(): string[] {
  try {
    const value: unknown = JSON.parse(localStorage.getItem(HELP_SEEN_KEY) ?? "[]");
    return Array.isArray(value) ? value.filter((id): id is string => typeof id === "string") : [];
  } catch {
    return [];
  }
}

export function markTopicSeen(id: string): void {
  try {
    const seen = readSeenTopics();
    if (seen.includes(id)) return;
    localStorage.setItem(HELP_SEEN_KEY, JSON.stringify([...seen, id]));
  } catch {
    // Storage forbidden or full: the topic simply counts as unseen again.
  }
}

export interface HelpContextValue {
  /** The help panel is shown. */
  open: boolean;
  /** The topic asked for when the panel was opened, or null. */
  topicId: string | null;
  /** The topic whose guided tour runs, or null. */
  tourId: string | null;
  /** Grows with every opening, so the panel starts afresh even when already open. */
  openCount: number;
  openHelp: (topicId?: string | null) => void;
  closeHelp: () => void;
  startTour: (topicId: string) => void;
  endTour: () => void;
}

const HelpContext = createContext<HelpContextValue | null>(null);

export function HelpProvider({ children }: { children: ReactNode }) {
  const [open, setOpen] = useState(false);
  const [topicId, setTopicId] = useState<string | null>(null);
  const [tourId, setTourId] = useState<string | null>(null);
  const [openCount, setOpenCount] = useState(0);

  const openHelp = useCallback((id?: string | null) => {
    setTopicId(typeof id === "string" ? id : null);
    setOpenCount((n) => n + 1);
    setOpen(true);
  }, []);
  const closeHelp = useCallback(() => setOpen(false), []);
  const startTour = useCallback((id: string) => {
    setOpen(false);
    setTourId(id);
    markTopicSeen(id);
  }, []);
  const endTour = useCallback(() => setTourId(null), []);

  const value = useMemo<HelpContextValue>(
    () => ({ open, topicId, tourId, openCount, openHelp, closeHelp, startTour, endTour }),
    [open, topicId, tourId, openCount, openHelp, closeHelp, startTour, endTour],
  );
  return <HelpContext.Provider value={value}>{children}</HelpContext.Provider>;
}

export function useHelp(): HelpContextValue {
  const value = useContext(HelpContext);
  if (!value) throw new Error("HelpProvider لازم است");
  return value;
}

const NO_TOPICS: HelpTopic[] = [];
let loadedTopics: HelpTopic[] | null = null;
let loadingTopics: Promise<HelpTopic[]> | null = null;

/**
 * Every help topic of the edition, loaded (and checked) on first use: the
 * topics' texts are not part of a page's first load.
 */
export function loadHelpTopics(): Promise<HelpTopic[]> {
  if (!loadingTopics) {
    loadingTopics = import("@/framework/help/editionTopics").then((m) => (loadedTopics = m.helpTopicsFor(EDITION)));
    // A failed load (the connection to the files dropped) is tried again next time.
    loadingTopics.catch(() => {
      loadingTopics = null;
    });
  }
  return loadingTopics;
}

/** Every help topic of the edition once loaded (see loadHelpTopics), else none. */
export function allHelpTopics(): HelpTopic[] {
  return loadedTopics ?? NO_TOPICS;
}

/** The topics offered to a user: no advanced ones in simple mode, none of an archetype the business lacks. */
export function offeredHelpTopics(topics: readonly HelpTopic[], mode: string, archetypes: readonly string[]): HelpTopic[] {
  return topics.filter(
    (t) => !(mode === "simple" && t.advanced) && (t.archetype === undefined || archetypes.includes(t.archetype)),
  );
}

export interface HelpTopics {
  all: HelpTopic[];
  offered: HelpTopic[];
  /** The topic of the page being shown, if it has one. */
  current: HelpTopic | undefined;
}

export function useHelpTopics(): HelpTopics {
  const { mode, archetypes } = useSession();
  const path = usePathname() ?? "/";
  const [all, setAll] = useState(allHelpTopics);
  useEffect(() => {
    if (all.length === 0) void loadHelpTopics().then(setAll, () => undefined);
  }, [all]);
  const offered = useMemo(() => offeredHelpTopics(all, mode, archetypes), [all, mode, archetypes]);
  const current = useMemo(() => matchHelpTopic(all, path), [all, path]);
  return { all, offered, current };
}

/** Whether the current page has a help topic the user has not seen yet (the help button's dot). */
export function useHelpUnseen(): boolean {
  const { open, tourId } = useHelp();
  const { current } = useHelpTopics();
  const currentId = current?.id;
  // Read again whenever the topic, the panel or the tour changes.
  return useMemo(
    () => currentId !== undefined && !readSeenTopics().includes(currentId),
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [currentId, open, tourId],
  );
}
