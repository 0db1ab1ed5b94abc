/**
 * The address, when it is an absolute http: or https: address; otherwise null.
 * Every navigation to an address from a reply or a link goes through it.
 */
export function safeExternalUrl(value: unknown): string | null {
  if (typeof value !== "string" || value.trim() === "") return null;
  let url: URL;
  try {
    url = new URL(value.trim());
  } catch {
    return null;
  }
  return url.protocol === "http:" || url.protocol === "https:" ? url.href : null;
}

/** Sends the browser to `value` when it is safe; false (and nothing done) when it is not. */
export function goToExternal(value: unknown): boolean {
  const url = safeExternalUrl(value);
  if (!url) return false;
  window.location.assign(url);
  return true;
}

