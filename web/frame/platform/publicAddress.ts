/**
 * The address customers open this business's public pages at (booking,
 * enrolment, menu, public invoice, portal, …). A link the business hands to
 * someone else is built here and nowhere else: in the desktop window the
 * page's own origin is the program's private one (kelvaro://localhost,
 * http://kelvaro.localhost), which no other machine can open.
 */

/** Shown where a link would stand when the window has no public address to give. */
export const PUBLIC_ADDRESS_MISSING = "نشانی عمومی صفحه‌ها تنظیم نشده است";

/** The build setting, read at each call (the build writes its value in). */
function configuredBase(): string {
  return (process.env.NEXT_PUBLIC_PUBLIC_BASE ?? "").trim().replace(/\/+$/, "");
}

/** True inside the program's own window (desktop shell or Android host), whose origin is its own. */
export function inAppWindow(): boolean {
  if (typeof window === "undefined") return false;
  if (window.__KELVARO__ && typeof window.__KELVARO__.invoke === "function") return true;
  const host = window.Capacitor;
  if (host && typeof host.isNativePlatform === "function" && host.isNativePlatform()) return true;
  const { protocol, hostname } = window.location;
  return (protocol !== "http:" && protocol !== "https:") || hostname === "kelvaro.localhost";
}

/**
 * The public pages' base address without a trailing slash: the build setting
 * `NEXT_PUBLIC_PUBLIC_BASE` when given, else in a browser the page's own
 * origin; null in the program's window without the setting.
 */
export function publicBase(): string | null {
  const set = configuredBase();
  if (set !== "") return set;
  if (typeof window === "undefined" || inAppWindow()) return null;
  return window.location.origin;
}

/**
 * The address of a public page ("book", "/i", "oauth/authorize") with its
 * query, each value escaped; null where there is no public address to give.
 */
export function publicUrl(page: string, query: Record<string, string | number> = {}): string | null {
  const base = publicBase();
  if (base === null) return null;
  const search = Object.entries(query)
    .map(([k, v]) => `${encodeURIComponent(k)}=${encodeURIComponent(String(v))}`)
    .join("&");
  return `${base}/${page.replace(/^\/+/, "")}${search ? `?${search}` : ""}`;
}
