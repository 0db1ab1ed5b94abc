"use client";

import { useCallback, useId, useLayoutEffect, useRef, type Ref } from "react";
import { useRefusals } from "@/frame/ui/refusals";

/**
 * Marks the input invalid with `message` while it is set (the browser's own
 * check then stops the form around it) and gives the ref to put on the input,
 * which also fills the caller's `ref`. The refusal is also reported to the
 * nearest refusal scope (see `RefusalScope`), which shuts the scope's actions
 * until the box reads again or goes away.
 */
export function useValidityRef(message: string | null, ref: Ref<HTMLInputElement> | undefined) {
  const inner = useRef<HTMLInputElement | null>(null);
  const id = useId();
  const { report } = useRefusals();
  useLayoutEffect(() => {
    inner.current?.setCustomValidity(message ?? "");
    report(id, message, inner.current);
  }, [message, report, id]);
  useLayoutEffect(() => () => report(id, null), [report, id]);
  return useCallback(
    (el: HTMLInputElement | null) => {
      inner.current = el;
      if (typeof ref === "function") ref(el);
      else if (ref) (ref as { current: HTMLInputElement | null }).current = el;
    },
    [ref],
  );
}
