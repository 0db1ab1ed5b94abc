"use client";

import { Button, cn } from "@/frame/ui";
import type { KeptDraft } from "./useKeptDraft";

export const RESTORED_NOTICE = "پیش‌نویس ذخیره‌شده بازیابی شد";
export const DISCARD_LABEL = "دور انداختن پیش‌نویس";
export const STALE_NOTICE = "این سند پس از نوشتن پیش‌نویس روی این دستگاه تغییر کرده است؛ سند همان‌طور که اکنون ذخیره شده نمایش داده می‌شود.";
export const KEEP_SAVED_LABEL = "نگه‌داشتن سند ذخیره‌شده";
export const TAKE_UP_LABEL = "بازگرداندن پیش‌نویس";
export const UNKEPT_NOTICE = "پیش‌نویس روی این دستگاه ذخیره نشد";

const BOX =
  "mb-4 flex flex-wrap items-center justify-between gap-2 rounded-lg border border-amber-300 bg-amber-50 px-3 py-2 text-sm text-amber-800 dark:bg-amber-900/30 dark:text-amber-200";

/**
 * Says what became of what was typed before: put back (with the way to
 * throw it away), or typed over a version of the document that has changed
 * since (with the choice: the document as saved, the default, or the
 * draft); and, once, that the typing could not be kept on this device.
 * Nothing otherwise.
 */
export function KeptDraftNotice({
  draft,
  className,
}: {
  draft: Omit<KeptDraft<unknown>, "saved">;
  className?: string;
}) {
  return (
    <>
      {draft.stale && (
        <div role="alert" className={cn(BOX, className)}>
          <span>{STALE_NOTICE}</span>
          <span className="flex flex-wrap gap-2">
            <Button size="sm" onClick={draft.keepSaved}>
              {KEEP_SAVED_LABEL}
            </Button>
            <Button variant="outline" size="sm" onClick={draft.takeUp}>
              {TAKE_UP_LABEL}
            </Button>
          </span>
        </div>
      )}
      {draft.restored && (
        <div role="status" className={cn(BOX, className)}>
          <span>{RESTORED_NOTICE}</span>
          <Button variant="outline" size="sm" onClick={draft.discard}>
            {DISCARD_LABEL}
          </Button>
        </div>
      )}
      {draft.unkept && (
        <div role="alert" className={cn(BOX, "border-red-300 bg-red-50 text-red-800 dark:bg-red-900/30 dark:text-red-200", className)}>
          <span>{UNKEPT_NOTICE}</span>
        </div>
      )}
    </>
  );
}
