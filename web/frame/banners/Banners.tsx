"use client";

import { useCallback, useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { X } from "lucide-react";
import { EDITION } from "@/frame/menu";
import { cn, lazyPiece } from "@/frame/ui";
import { getPlatform } from "@/frame/platform";
import { toPersianDigits } from "@/framework/value";
import { loadDismissed, storeDismissed } from "./dismissed";
import { APP_VERSION } from "./version";
import { WidgetBoundary } from "./WidgetBoundary";
import { announcementsQuery, versionQuery, type Announcement, type VersionInfo } from "./queries";

const TONES = {
  info: "border-sky-300 bg-sky-50 text-sky-900 dark:border-sky-800 dark:bg-sky-950 dark:text-sky-100",
  warning: "border-amber-300 bg-amber-50 text-amber-900 dark:border-amber-800 dark:bg-amber-950 dark:text-amber-100",
  critical: "border-red-300 bg-red-50 text-red-900 dark:border-red-800 dark:bg-red-950 dark:text-red-100",
} as const;

function BannerBox({
  tone,
  onClose,
  children,
}: {
  tone: keyof typeof TONES;
  onClose?: () => void;
  children: React.ReactNode;
}) {
  return (
    <div
      role={tone === "critical" ? "alert" : "status"}
      className={cn("flex items-start gap-3 rounded-lg border px-4 py-2 text-sm", TONES[tone])}
    >
      <div className="min-w-0 flex-1">{children}</div>
      {onClose && (
        <button type="button" aria-label="بستن" onClick={onClose} className="shrink-0 rounded p-0.5 opacity-70 hover:opacity-100">
          <X className="h-4 w-4" aria-hidden />
        </button>
      )}
    </div>
  );
}

// Asked for only when the running version is no longer supported: loaded then.
const MandatoryUpdate = lazyPiece(() => import("./MandatoryUpdate").then((m) => m.MandatoryUpdate), null);

/**
 * The notices above every logged-in page: the service's announcements, the
 * new-version notice of the installed programs, and the dialog that asks for
 * an update when the running version is no longer supported.
 */
export function Banners() {
  const platform = getPlatform().platform;
  // Read once when the frame starts; later dismissals live in memory and are stored too.
  const [dismissed, setDismissed] = useState<string[]>(loadDismissed);

  const dismiss = useCallback((id: string) => {
    setDismissed((list) => {
      const next = [...list, id];
      storeDismissed(next);
      return next;
    });
  }, []);

  const announcements = useQuery(announcementsQuery());
  const version = useQuery({ ...versionQuery(platform, EDITION.id, APP_VERSION), enabled: platform !== "web" });

  // Each notice fails on its own: an answer of another shape hides it until the next answer.
  return (
    <>
      <WidgetBoundary resetKey={announcements.dataUpdatedAt}>
        <AnnouncementBanners list={announcements.data} dismissed={dismissed} onDismiss={dismiss} />
      </WidgetBoundary>
      <WidgetBoundary resetKey={version.dataUpdatedAt}>
        <VersionNotice info={version.data} dismissed={dismissed} onDismiss={dismiss} />
      </WidgetBoundary>
    </>
  );
}

function AnnouncementBanners({
  list,
  dismissed,
  onDismiss,
}: {
  list: Announcement[] | undefined;
  dismissed: string[];
  onDismiss: (id: string) => void;
}) {
  const shown = (list ?? []).filter((a) => !dismissed.includes(a.id));
  if (shown.length === 0) return null;
  return (
    <div className="mb-4 space-y-2">
      {shown.map((a) => (
        <BannerBox
          key={a.id}
          tone={a.level === "critical" || a.level === "warning" ? a.level : "info"}
          onClose={a.level === "critical" ? undefined : () => onDismiss(a.id)}
        >
          <b>{a.title}</b> — {a.body}
        </BannerBox>
      ))}
    </div>
  );
}

function VersionNotice({
  info,
  dismissed,
  onDismiss,
}: {
  info: VersionInfo | undefined;
  dismissed: string[];
  onDismiss: (id: string) => void;
}) {
  const latest = info?.latest ?? null;
  const notice = info && info.updateAvailable && !info.mandatory && latest && !dismissed.includes("v" + latest.version);
  const mandatory = Boolean(info?.mandatory && latest);
  return (
    <>
      {notice && latest && (
        <div className="mb-4">
          <BannerBox tone="info" onClose={() => onDismiss("v" + latest.version)}>
            {`نسخه جدید ${toPersianDigits(latest.version)} آماده است. `}
            {latest.url && (
              <a href={latest.url} target="_blank" rel="noopener noreferrer" className="font-medium underline">
                دریافت
              </a>
            )}
          </BannerBox>
        </div>
      )}
      {mandatory && latest && <MandatoryUpdate latest={latest} />}
    </>
  );
}
