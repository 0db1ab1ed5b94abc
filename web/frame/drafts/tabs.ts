/**
 * Which browser tab holds which document open. A draft belongs to the tab
 * that typed it while that tab holds its document open; another tab takes
 * it up only once the first has left the document (saved it, moved to
 * another page, or closed).
 *
 * Each tab has an id kept in its session storage (a reload is the same
 * tab). While an editor is open the tab's record, `kelvaro.tab.<id>`, lists
 * the drafts it holds and is written again every few seconds: a tab that
 * closed without a word (a crash) stops counting after a while. The
 * desktop program has one window, so this matters only in a browser.
 */

const TAB_KEY = "kelvaro.tab";
export const TAB_PREFIX = "kelvaro.tab.";
/** How often a tab holding a document says it is still there. */
export const TAB_BEAT_MS = 5_000;
/** A tab not heard of for this long has gone. */
export const TAB_GONE_MS = 20_000;

let mine: string | null = null;

function newId(): string {
  const c = typeof crypto !== "undefined" ? crypto : undefined;
  if (c?.randomUUID) return c.randomUUID();
  return `${Date.now().toString(36)}-${Math.random().toString(36).slice(2)}`;
}

/** This tab's id, the same for the life of the tab (a reload included). */
export function thisTab(): string {
  if (mine !== null) return mine;
  let id: string | null = null;
  try {
    id = sessionStorage.getItem(TAB_KEY);
  } catch {
    // No session storage: an id for this page alone.
  }
  // A tab duplicated by the browser copies its session storage: two tabs
  // under one id would each take the other's drafts for their own.
  if (id === null || heldBy(id) !== null) {
    id = newId();
    try {
      sessionStorage.setItem(TAB_KEY, id);
    } catch {
      // As above.
    }
  }
  mine = id;
  return id;
}

interface TabRecord {
  at: number;
  open: string[];
}

function readRecord(id: string): TabRecord | null {
  try {
    const value: unknown = JSON.parse(localStorage.getItem(TAB_PREFIX + id) ?? "null");
    if (typeof value !== "object" || value === null) return null;
    const { at, open } = value as Record<string, unknown>;
    if (typeof at !== "number" || !Array.isArray(open)) return null;
    return { at, open: open.filter((k): k is string => typeof k === "string") };
  } catch {
    return null;
  }
}

/** The drafts another live tab of that id holds open, or null when no live tab has it. */
function heldBy(id: string): string[] | null {
  const record = readRecord(id);
  if (record === null || Date.now() - record.at > TAB_GONE_MS) return null;
  return record.open;
}

/** Whether the tab `id` (not this one) holds the document `draftKey` open now. */
export function heldElsewhere(id: string, draftKey: string): boolean {
  if (id === thisTab()) return false;
  return heldBy(id)?.includes(draftKey) ?? false;
}

const held = new Map<string, number>();
let beat: ReturnType<typeof setInterval> | null = null;

function writeRecord(): void {
  const key = TAB_PREFIX + thisTab();
  try {
    if (held.size === 0) localStorage.removeItem(key);
    else localStorage.setItem(key, JSON.stringify({ at: Date.now(), open: [...held.keys()] } satisfies TabRecord));
  } catch {
    // Storage full or forbidden: other tabs take this one as gone after a while.
  }
}

function onHide(): void {
  // Closing (or leaving for another site): the drafts are free for the other tabs.
  try {
    localStorage.removeItem(TAB_PREFIX + thisTab());
  } catch {
    // As above.
  }
}

/** Holds the document `draftKey` open in this tab until the returned function is called. */
export function holdOpen(draftKey: string): () => void {
  held.set(draftKey, (held.get(draftKey) ?? 0) + 1);
  writeRecord();
  if (beat === null) {
    beat = setInterval(writeRecord, TAB_BEAT_MS);
    window.addEventListener("pagehide", onHide);
    window.addEventListener("pageshow", writeRecord);
  }
  let released = false;
  return () => {
    if (released) return;
    released = true;
    const count = (held.get(draftKey) ?? 1) - 1;
    if (count > 0) held.set(draftKey, count);
    else held.delete(draftKey);
    writeRecord();
    if (held.size === 0 && beat !== null) {
      clearInterval(beat);
      beat = null;
      window.removeEventListener("pagehide", onHide);
      window.removeEventListener("pageshow", writeRecord);
    }
  };
}
