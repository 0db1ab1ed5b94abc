/** Local-storage key of the dismissed banner ids (announcement ids, "v" + version). */
export const DISMISSED_KEY = "kelvaro.dismissed";
export const DISMISSED_KEPT = 50;

/** The stored ids; unreadable or missing storage reads as none. */
export function loadDismissed(): string[] {
  try {
    const value: unknown = JSON.parse(localStorage.getItem(DISMISSED_KEY) ?? "[]");
    return Array.isArray(value) ? value.filter((id): id is string => typeof id === "string") : [];
  } catch {
    return [];
  }
}

/** Stores the last 50 ids of the list. */
export function storeDismissed(ids: readonly string[]): void {
  try {
    localStorage.setItem(DISMISSED_KEY, JSON.stringify(ids.slice(-DISMISSED_KEPT)));
  } catch {
    // Storage forbidden: dismissals last only for this page load.
  }
}
