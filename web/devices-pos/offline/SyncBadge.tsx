"use client";

import { useEffect } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { RefreshCw } from "lucide-react";
import { getSyncEngine } from "./loadEngine";
import { useSyncStatus } from "./hooks";
import type { SyncStatus } from "./types";
import { tenantQueryKey, useSession } from "@/frame/session";
import { cn } from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";

export function syncLabel(status: SyncStatus): string {
  if (!status.online) return "آفلاین";
  if (status.syncing) return "در حال همگام‌سازی";
  return status.pending + status.failed > 0 ? "در صف ارسال" : "همگام";
}

/**
 * The offline engine's state in the header. Asking for it starts the
 * business's synchronisation; pressing it retries failed operations and syncs now.
 * While the frame runs on the business context kept from an earlier visit it
 * shows offline, and once the engine reaches the service the context is asked for again.
 */
export function SyncBadge() {
  const engineStatus = useSyncStatus();
  const { tenantId, tenantOffline } = useSession();
  const queryClient = useQueryClient();
  const reached = engineStatus?.online === true && engineStatus.lastPullAt !== null;
  useEffect(() => {
    if (tenantOffline && reached) void queryClient.refetchQueries({ queryKey: tenantQueryKey(tenantId) });
  }, [tenantOffline, reached, tenantId, queryClient]);

  if (!engineStatus) return null;
  const status = tenantOffline ? { ...engineStatus, online: false } : engineStatus;

  const count = status.pending + status.failed;
  const label = syncLabel(status);
  const tone = !status.online
    ? "border-amber-300 bg-amber-50 text-amber-800 dark:border-amber-700 dark:bg-amber-950 dark:text-amber-200"
    : status.failed > 0
      ? "border-red-300 bg-red-50 text-red-700 dark:border-red-700 dark:bg-red-950 dark:text-red-200"
      : "border-gray-200 bg-gray-50 text-gray-600 dark:border-gray-700 dark:bg-gray-900 dark:text-gray-300";

  const syncNow = async () => {
    const engine = await getSyncEngine();
    if (!engine) return;
    if (status.failed > 0) await engine.retryFailed();
    await engine.sync();
  };

  return (
    <button
      type="button"
      onClick={() => void syncNow().catch(() => undefined)}
      title={status.failed > 0 ? `${toPersianDigits(status.failed)} عملیات ناموفق؛ کلیک برای تلاش دوباره` : "همگام‌سازی اکنون"}
      aria-label={`وضعیت همگام‌سازی: ${label}`}
      className={cn("inline-flex h-8 items-center gap-1.5 rounded-full border px-2.5 text-xs font-medium", tone)}
    >
      <RefreshCw className={cn("h-3.5 w-3.5", status.syncing && "animate-spin")} aria-hidden />
      <span className="hidden md:inline">{label}</span>
      {count > 0 && <span className="num">{toPersianDigits(count)}</span>}
    </button>
  );
}
