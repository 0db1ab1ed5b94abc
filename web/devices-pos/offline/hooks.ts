"use client";

import { useEffect, useState } from "react";
import { useSession } from "@/frame/session";
import { getSyncEngine } from "./loadEngine";
import type { SyncStatus } from "./types";

/** After a start that made no engine, the first wait before trying again; it doubles up to the sync period. */
export const ENGINE_RETRY_MS = 2_000;
const ENGINE_RETRY_MAX_MS = 30_000;

/**
 * The synchronisation status of the selected business's engine, updated on
 * every change; null while there is no engine. Asking for it starts the
 * business's engine, and keeps trying while none could be made (its code or
 * its store would not load), so a page that is loaded whole never stays
 * without its pulls.
 */
export function useSyncStatus(): SyncStatus | null {
  const { tenantId } = useSession();
  const [status, setStatus] = useState<SyncStatus | null>(null);

  useEffect(() => {
    let active = true;
    let unsubscribe: (() => void) | null = null;
    let timer: ReturnType<typeof setTimeout> | undefined;
    let wait = ENGINE_RETRY_MS;
    setStatus(null);
    const later = () => {
      if (!active) return;
      timer = setTimeout(start, wait);
      wait = Math.min(wait * 2, ENGINE_RETRY_MAX_MS);
    };
    function start() {
      getSyncEngine().then((engine) => {
        if (!active) return;
        // Without a business there is nothing to start until one is selected.
        if (!engine) return tenantId === null ? undefined : later();
        unsubscribe = engine.subscribe((next) => {
          if (active) setStatus(next);
        });
      }, later);
    }
    start();
    return () => {
      active = false;
      clearTimeout(timer);
      unsubscribe?.();
    };
  }, [tenantId]);

  return status;
}
