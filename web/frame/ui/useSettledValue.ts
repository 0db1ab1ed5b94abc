"use client";

import { useEffect, useState } from "react";

/** How long a search box waits after the last keystroke before it asks the service. */
export const SEARCH_WAIT_MS = 180;

/** The value once it has stayed unchanged for `ms` (a search text while the user types). */
export function useSettledValue<T>(value: T, ms = SEARCH_WAIT_MS): T {
  const [settled, setSettled] = useState(value);
  useEffect(() => {
    if (Object.is(settled, value)) return;
    const timer = setTimeout(() => setSettled(value), ms);
    return () => clearTimeout(timer);
  }, [value, ms, settled]);
  return settled;
}
