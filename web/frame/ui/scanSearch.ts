import type { KeyboardEvent } from "react";

/**
 * For a box searched by typed or scanned codes (a tag, an IMEI, a barcode):
 * Enter ends the search and selects its text, so the next code typed or
 * scanned replaces it rather than running on after it. Give it as the box's
 * `onKeyDown`.
 */
export function endSearchOnEnter(e: KeyboardEvent<HTMLInputElement>): void {
  if (e.key === "Enter" && !e.nativeEvent.isComposing) e.currentTarget.select();
}
