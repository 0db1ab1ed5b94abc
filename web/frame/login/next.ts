// Where the login page may send the user after a successful login. Only a path
// of our own origin is followed: "/\evil.example", "//evil.example" or
// "/\t/evil.example" would all be read by a browser as another site.
//
// The address handed on is the one the check resolved, never the text as given:
// "/..//evil.example" resolves on our origin, yet its text, pushed to the router,
// collapses to "//evil.example" — another site.

const PROBE_ORIGIN = "http://kelvaro.invalid";

/** The resolved path of `next` when it stays on this origin (no scheme, host or backslash), else null. */
export function safeNext(next: string | null | undefined): string | null {
  if (!next || !next.startsWith("/") || next.startsWith("//")) return null;
  // Browsers treat "\" as "/" and drop tabs and line breaks inside URLs.
  if (/[\\\u0000-\u001f\u007f]/.test(next)) return null;
  let url: URL;
  try {
    url = new URL(next, PROBE_ORIGIN);
  } catch {
    return null;
  }
  if (url.origin !== PROBE_ORIGIN) return null;
  // A path that begins with "//" is read as a host by the next resolver.
  if (url.pathname.startsWith("//")) return null;
  return url.pathname + url.search + url.hash;
}
