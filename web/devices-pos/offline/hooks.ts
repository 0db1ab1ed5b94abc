"use client";

import { useEffect, useState } from "react";
import { useSession } from "@/frame/session";
import { getSyncEngine } from "./loadEngine";
import type { SyncStatus } from "./types";

/**
 * The synchronisation status of the selected business's engine, updated on
 * every change; null while there is no engine. Asking for it starts the
 * business's engine.
 */
export function useSyncStatus(): SyncStatus | null {
  const { tenantId } = useSession();
  const [status, setStatus] = useState<SyncStatus | null>(null);

  useEffect(() => {
    let active = true;
    let unsubscribe: (() => void) | null = null;
    setStatus(null);
    getSyncEngine().then(
      (engine) => {
        if (!active || !engine) return;
        unsubscribe = engine.subscribe((next) => {
          if (active) setStatus(next);
        });
      },
      () => undefined,
    );
    return () => {
      active = false;
      unsubscribe?.();
    };
  }, [tenantId]);

  return status;
}
