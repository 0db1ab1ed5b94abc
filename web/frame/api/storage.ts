/**
 * What the program keeps in the browser's storage, and what gives way when
 * it is full. The session and the selected business come first: kept
 * answers (copies of what the service said, read again at the next start)
 * and then kept drafts are dropped to make room for them.
 */

/** Kept answers of the service; a logout or a change of business drops them. */
export const KEPT_PREFIX = "kelvaro.kept.";
/** Kept drafts of the editors: a draft stays until its document is saved or the user throws it away. */
export const DRAFT_PREFIX = "kelvaro.draft.";

/** Told on the window when kept drafts were dropped to make room: an open editor writes its own again. */
export const DRAFTS_DROPPED_EVENT = "kelvaro:drafts-dropped";

/** What gives way to the session, in this order. */
const GIVES_WAY = [KEPT_PREFIX, DRAFT_PREFIX];

/** Removes every entry whose key starts with `prefix`. */
export function dropStored(prefix: string): void {
  try {
    const keys: string[] = [];
    for (let i = 0; i < localStorage.length; i++) {
      const key = localStorage.key(i);
      if (key?.startsWith(prefix)) keys.push(key);
    }
    for (const key of keys) localStorage.removeItem(key);
  } catch {
    // Storage forbidden: nothing could have been kept.
  }
}

function tryStore(key: string, text: string): boolean {
  try {
    localStorage.setItem(key, text);
    return true;
  } catch {
    return false;
  }
}

/**
 * Stores `text` under `key`, making room for it when the storage is full:
 * kept answers go first, then kept drafts (an open editor is told, and
 * writes its own again if it still fits). Gives whether it was stored.
 */
export function storeFirst(key: string, text: string): boolean {
  if (tryStore(key, text)) return true;
  let stored = false;
  let draftsDropped = false;
  for (const prefix of GIVES_WAY) {
    dropStored(prefix);
    draftsDropped ||= prefix === DRAFT_PREFIX;
    stored = tryStore(key, text);
    if (stored) break;
  }
  // Told once the session has its room, so the editors' drafts come after it.
  if (draftsDropped && typeof window !== "undefined") window.dispatchEvent(new Event(DRAFTS_DROPPED_EVENT));
  return stored;
}
