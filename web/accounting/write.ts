"use client";

import { useMemo } from "react";
import { useBusyAction, type ActionResult } from "@/frame/ui";

export interface Write {
  /** True while a write runs. */
  readonly busy: boolean;
  /** Runs one write; see `useBusyAction`'s `run`. Resolves true on success. */
  run(write: () => Promise<ActionResult>): Promise<boolean>;
}

/** @deprecated Use `useBusyAction` from "@/frame/ui"; this only names its one action. */
export function useWrite(): Write {
  const action = useBusyAction();
  return useMemo(() => ({ busy: action.busy !== null, run: (write) => action.run("write", write) }), [action]);
}
