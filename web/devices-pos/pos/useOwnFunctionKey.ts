"use client";

import { useEffect, useRef } from "react";

/**
 * Binds a function key to the page and keeps the frame's menu shortcut of the
 * same key from acting while the page is shown: the key is taken at the
 * window in the capture phase, before any bubbling listener (the frame's
 * function-key navigation among them) sees it. While `enabled` is false the
 * key is still kept from the frame but does nothing on the page.
 */
export function useOwnFunctionKey(key: string, handler: () => void, enabled = true): void {
  const handlerRef = useRef(handler);
  handlerRef.current = handler;
  const enabledRef = useRef(enabled);
  enabledRef.current = enabled;

  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (e.key !== key || e.ctrlKey || e.metaKey || e.altKey || e.shiftKey) return;
      e.preventDefault();
      e.stopPropagation();
      if (enabledRef.current) handlerRef.current();
    };
    window.addEventListener("keydown", onKey, true);
    return () => window.removeEventListener("keydown", onKey, true);
  }, [key]);
}
