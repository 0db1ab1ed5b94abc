import { AUTH_KEY, TENANT_KEY } from "@/frame/api/auth";

/** The browser objects the start page's decision reads. */
export interface StartWindow {
  localStorage: Pick<Storage, "getItem">;
  location: { pathname: string; replace(url: string): void };
  stop(): void;
}

/**
 * The start page's decision, made from storage before the framework loads:
 * without a stored session to the login page, with a session but no business
 * to the business list; with both the frame's home stays and leads on. Other
 * pages are left alone. Unreadable storage counts as no session, as for the
 * frame itself. A page sent on is never shown: its own loading stops first,
 * so its style sheet, faces and scripts are neither fetched nor run while the
 * next page loads (stopping after the move would cancel the move). Written
 * without imports or helpers, as it runs as the text of an inline script; the
 * storage keys are passed in.
 */
export function startPageDecision(w: StartWindow, authKey: string, tenantKey: string): void {
  try {
    const path = w.location.pathname;
    if (path !== "/" && path !== "/index.html") return;
    const read = (key: string): unknown => {
      try {
        const text = w.localStorage.getItem(key);
        return text === null ? null : JSON.parse(text);
      } catch {
        return null;
      }
    };
    const go = (to: string) => {
      w.stop();
      w.location.replace(to);
    };
    const auth = read(authKey) as { accessToken?: unknown } | null;
    if (!auth || typeof auth !== "object" || typeof auth.accessToken !== "string") go("/login/");
    else if (typeof read(tenantKey) !== "string") go("/businesses/");
  } catch {
    // Whatever else fails here, the frame decides once it has loaded.
  }
}

/** The inline script in every page's head; only the start page acts on it. */
export const START_PAGE_SCRIPT = `(${startPageDecision.toString()})(window,${JSON.stringify(AUTH_KEY)},${JSON.stringify(TENANT_KEY)});`;
