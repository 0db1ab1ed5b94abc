"use client";

import { Button, cn } from "@/frame/ui";
import type { KeptDraft } from "./useKeptDraft";

export const RESTORED_NOTICE = "پیش‌نویس ذخیره‌شده بازیابی شد";
export const DISCARD_LABEL = "دور انداختن پیش‌نویس";

/**
 * Says that what was typed before was put back, with the way to throw it
 * away; nothing while no kept draft was restored (or once it is saved).
 */
export function KeptDraftNotice({ draft, className }: { draft: Pick<KeptDraft<unknown>, "restored" | "discard">; className?: string }) {
  if (!draft.restored) return null;
  return (
    <div
      role="status"
      className={cn(
        "mb-4 flex flex-wrap items-center justify-between gap-2 rounded-lg border border-amber-300 bg-amber-50 px-3 py-2 text-sm text-amber-800 dark:bg-amber-900/30 dark:text-amber-200",
        className,
      )}
    >
      <span>{RESTORED_NOTICE}</span>
      <Button variant="outline" size="sm" onClick={draft.discard}>
        {DISCARD_LABEL}
      </Button>
    </div>
  );
}
