// Where the login page may send the user after a successful login. Only a path
// of our own origin is followed: "/\evil.example", "//evil.example" or
// "/\t/evil.example" would all be read by a browser as another site.

const PROBE_ORIGIN = "http://kelvaro.invalid";

/** `next` when it is a path of this origin (no scheme, host or backslash), else null. */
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
  return url.origin === PROBE_ORIGIN ? next : null;
}
