"use client";

import { useCallback, useLayoutEffect, useRef, type Ref } from "react";

/**
 * Marks the input invalid with `message` while it is set (the browser's own
 * check then stops the form around it) and gives the ref to put on the input,
 * which also fills the caller's `ref`.
 */
export function useValidityRef(message: string | null, ref: Ref<HTMLInputElement> | undefined) {
  const inner = useRef<HTMLInputElement | null>(null);
  useLayoutEffect(() => {
    inner.current?.setCustomValidity(message ?? "");
  }, [message]);
  return useCallback(
    (el: HTMLInputElement | null) => {
      inner.current = el;
      if (typeof ref === "function") ref(el);
      else if (ref) (ref as { current: HTMLInputElement | null }).current = el;
    },
    [ref],
  );
}
