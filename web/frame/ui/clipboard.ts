/**
 * Writes text to the clipboard. Resolves true only when the browser took it;
 * false where there is no clipboard or the browser refused (no permission, a
 * page without focus), so the caller can offer the text to copy by hand.
 */
export async function copyToClipboard(text: string): Promise<boolean> {
  try {
    if (typeof navigator === "undefined" || !navigator.clipboard?.writeText) return false;
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    return false;
  }
}
