"use client";

import { useCallback, useRef, useState } from "react";
import { errorText } from "@/frame/api";
import { useToast } from "./toast";

/**
 * A page's one-shot actions (send, void, revert…): `run(name, action)` marks
 * `busy` with the action's name while it runs, ignores a press while another
 * runs, and shows a failure as an error notice with `errorText`.
 */
export function useBusyAction() {
  const toast = useToast();
  const [busy, setBusy] = useState<string | null>(null);
  const running = useRef(false);
  const run = useCallback(
    async (name: string, action: () => Promise<void>): Promise<void> => {
      if (running.current) return;
      running.current = true;
      setBusy(name);
      try {
        await action();
      } catch (error) {
        toast(errorText(error), "error");
      } finally {
        running.current = false;
        setBusy(null);
      }
    },
    [toast],
  );
  return { busy, run };
}
