"use client";

import { useCallback, useMemo, useRef, useState } from "react";
import { errorText } from "@/frame/api";
import { useToast } from "@/frame/ui";

export interface Write {
  /** True while a write runs. */
  readonly busy: boolean;
  /**
   * Runs one write, ignored while another runs. What it resolves to is the
   * success notice (none for nothing); its failure is shown as an error
   * notice and leaves the form as it was. Resolves true on success.
   */
  run(write: () => Promise<string | null | undefined | void>): Promise<boolean>;
}

/** One request that changes something, as the accounting pages send it from a button. */
export function useWrite(): Write {
  const toast = useToast();
  const [busy, setBusy] = useState(false);
  const running = useRef(false);
  const run = useCallback(
    async (write: () => Promise<string | null | undefined | void>) => {
      if (running.current) return false;
      running.current = true;
      setBusy(true);
      try {
        const notice = await write();
        if (notice) toast(notice, "success");
        return true;
      } catch (error) {
        toast(errorText(error), "error");
        return false;
      } finally {
        running.current = false;
        setBusy(false);
      }
    },
    [toast],
  );
  return useMemo(() => ({ busy, run }), [busy, run]);
}
