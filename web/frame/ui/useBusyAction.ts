"use client";

import { useCallback, useMemo, useRef, useState } from "react";
import { errorText } from "@/frame/api";
import { useToast } from "./toast";

/** What an action may resolve to: a text is its success notice; anything else shows none. */
export type ActionResult = string | null | undefined | void;

export interface BusyAction {
  /** The name of the action that runs, or null. */
  readonly busy: string | null;
  /**
   * Runs one action, ignored (resolving false) while another runs. A text it
   * resolves to is shown as a success notice; its failure is shown as an
   * error notice with `errorText`. Resolves true when it went through.
   */
  run(name: string, action: () => Promise<ActionResult>): Promise<boolean>;
}

export interface BusyActionOptions {
  /**
   * Where a failure goes instead of an error notice: a page that says it in
   * its own place (a public page without notices, a form's line of error).
   */
  onError?: (error: unknown) => void;
}

/**
 * The one way a page runs a write from a button (send, void, revert, save):
 * `run(name, action)` marks `busy` with the action's name while it runs,
 * ignores a press while another runs, shows a text the action resolves to as
 * the success notice and a failure as an error notice, and resolves whether
 * the action went through.
 *
 *   const { busy, run } = useBusyAction();
 *   <Button loading={busy === "void"} onClick={() => void run("void", async () => {
 *     await apiRequest(`/vouchers/${id}/void`, { method: "POST" });
 *     await invalidateAfterWrite(qc, ["vouchers"]);
 *     return "باطل شد";
 *   })}>ابطال</Button>
 *
 * A page that shows the failure in its own place passes `onError`:
 *
 *   const [error, setError] = useState<string | null>(null);
 *   const { busy, run } = useBusyAction({ onError: (e) => setError(errorText(e)) });
 */
export function useBusyAction(options: BusyActionOptions = {}): BusyAction {
  const toast = useToast();
  const onError = useRef(options.onError);
  onError.current = options.onError;
  const [busy, setBusy] = useState<string | null>(null);
  const running = useRef(false);
  const run = useCallback(
    async (name: string, action: () => Promise<ActionResult>): Promise<boolean> => {
      if (running.current) return false;
      running.current = true;
      setBusy(name);
      try {
        const notice = await action();
        if (typeof notice === "string" && notice) toast(notice, "success");
        return true;
      } catch (error) {
        if (onError.current) onError.current(error);
        else toast(errorText(error), "error");
        return false;
      } finally {
        running.current = false;
        setBusy(null);
      }
    },
    [toast],
  );
  return useMemo(() => ({ busy, run }), [busy, run]);
}
