"use client";

import { useEffect, useRef, useState } from "react";
import Link from "next/link";
import { useQuery } from "@tanstack/react-query";
import { ArrowRight, X } from "lucide-react";
import { getPlatform } from "@/frame/platform";
import { Button } from "@/frame/ui";
import type { HelpTopic } from "@/framework/edition";
import { searchHelp } from "@/framework/help/search";
import { toPersianDigits } from "@/framework/value";
import { markTopicSeen, useHelp, useHelpTopics } from "./help";
import { helpVideosQuery } from "./queries";

const DEFAULT_VIDEO_NAME = "ویدیوی آموزشی";

/** Only web addresses are shown; anything else (a script address, say) is left out. */
function isWebAddress(url: string): boolean {
  try {
    const parsed = new URL(url, "http://kelvaro.invalid");
    return parsed.protocol === "http:" || parsed.protocol === "https:";
  } catch {
    return false;
  }
}

/**
 * A help video: a file plays in place; an embedded player plays in its frame in
 * a browser; anything else, and an embedded player in the desktop window, is a
 * link the user clicks. The window loads no other site in a frame (a frame of
 * another site never loads there, and nothing leaves for the system's browser
 * without a click), so there the player opens in the browser.
 */
export function HelpVideo({ url, title }: { url: string; title?: string | null }) {
  if (!isWebAddress(url)) return null;
  const name = title || DEFAULT_VIDEO_NAME;
  if (/\.(mp4|webm)(\?.*)?$/i.test(url)) {
    return <video src={url} controls preload="metadata" aria-label={name} className="w-full rounded-lg" />;
  }
  if (/embed/i.test(url) && getPlatform().platform !== "windows") {
    return (
      <div className="aspect-video w-full overflow-hidden rounded-lg">
        <iframe src={url} title={name} aria-label={name} allowFullScreen className="h-full w-full border-0" />
      </div>
    );
  }
  return (
    <a href={url} target="_blank" rel="noopener noreferrer" className="text-sm text-[var(--kelvaro-primary-text)] underline">
      {title || "مشاهده ویدیوی آموزشی"}
    </a>
  );
}

const linkClass = "text-[var(--kelvaro-primary-text)] underline";

/** The help panel (F1): the current page's topic, all topics, search and videos. */
export function HelpPanel() {
  const { open, openCount } = useHelp();
  return open ? <HelpSheet key={openCount} /> : null;
}

function HelpSheet() {
  const { topicId, closeHelp, startTour } = useHelp();
  const { all, offered, current } = useHelpTopics();
  const [search, setSearch] = useState("");
  const [selectedId, setSelectedId] = useState<string | null>(() => topicId ?? current?.id ?? null);
  const input = useRef<HTMLInputElement>(null);

  const videos = useQuery(helpVideosQuery());

  useEffect(() => {
    const timer = setTimeout(() => input.current?.focus(), 10);
    return () => clearTimeout(timer);
  }, []);

  useEffect(() => {
    if (selectedId !== null) markTopicSeen(selectedId);
  }, [selectedId]);

  const selected = selectedId === null ? undefined : all.find((t) => t.id === selectedId);

  let body;
  if (search.trim() !== "") {
    const found = searchHelp(offered, search, 8);
    body =
      found.length === 0 ? (
        <p className="text-sm text-gray-600 dark:text-gray-300">
          موردی پیدا نشد. سؤال خود را در{" "}
          <Link href="/support" className={linkClass} onClick={closeHelp}>
            پشتیبانی
          </Link>{" "}
          بپرسید.
        </p>
      ) : (
        <ul className="flex flex-col gap-2">
          {found.map((t) => (
            <li key={t.id}>
              <button
                type="button"
                className="flex w-full flex-col items-start gap-1 rounded-lg border border-gray-200 p-3 text-start hover:bg-gray-50 dark:border-gray-700 dark:hover:bg-gray-800"
                onClick={() => {
                  setSelectedId(t.id);
                  setSearch("");
                }}
              >
                <span className="font-medium">{t.title}</span>
                <span className="line-clamp-2 text-xs text-gray-500 dark:text-gray-400">{t.summary}</span>
              </button>
            </li>
          ))}
        </ul>
      );
  } else if (selected) {
    body = (
      <TopicView
        topic={selected}
        isCurrent={selected.id === current?.id}
        video={videos.data?.[selected.id]}
        onAll={() => setSelectedId(null)}
        onTour={() => startTour(selected.id)}
        onLeave={closeHelp}
      />
    );
  } else {
    body = (
      <ul className="flex flex-col">
        {offered.map((t) => (
          <li key={t.id}>
            <button
              type="button"
              className="w-full rounded px-2 py-2 text-start text-sm hover:bg-gray-50 dark:hover:bg-gray-800"
              onClick={() => setSelectedId(t.id)}
            >
              {t.title}
            </button>
          </li>
        ))}
      </ul>
    );
  }

  return (
    <div className="fixed inset-0 z-50 print:hidden">
      <div className="absolute inset-0 bg-black/40" aria-hidden="true" data-testid="help-backdrop" onClick={closeHelp} />
      {/* A dialog, not a landmark: its head and foot are plain boxes, not a second banner and content info. */}
      <div
        role="dialog"
        aria-modal="true"
        aria-label="راهنما"
        className="absolute inset-y-0 right-0 flex min-h-screen w-full max-w-[28rem] flex-col bg-white shadow-2xl dark:bg-gray-900"
        onKeyDown={(e) => {
          if (e.key === "Escape") {
            e.preventDefault();
            closeHelp();
          }
        }}
      >
        <div className="flex items-center justify-between gap-2 border-b border-gray-200 p-4 dark:border-gray-700">
          <h2 className="text-lg font-bold">راهنما</h2>
          <button
            type="button"
            aria-label="بستن راهنما"
            className="rounded p-1 text-gray-500 dark:text-gray-400 hover:bg-gray-100 dark:hover:bg-gray-800"
            onClick={closeHelp}
          >
            <X aria-hidden="true" className="h-5 w-5" />
          </button>
        </div>
        <div className="p-4 pb-0">
          <input
            ref={input}
            type="search"
            aria-label="جستجو در راهنما"
            className="h-10 w-full rounded-lg border border-gray-300 bg-transparent px-3 text-sm outline-none focus:border-[var(--kelvaro-primary)] dark:border-gray-600"
            placeholder="جستجو در راهنما… (مثلاً چک برگشتی)"
            value={search}
            onChange={(e) => setSearch(e.target.value)}
          />
        </div>
        <div className="flex-1 overflow-y-auto p-4">{body}</div>
        <div className="border-t border-gray-200 p-4 text-xs text-gray-500 dark:border-gray-700 dark:text-gray-400">
          میانبرها: <kbd dir="ltr" className="code-text">F1</kbd> راهنما، <kbd dir="ltr" className="code-text">Ctrl+K</kbd> جستجو، پاسخ نگرفتید؟{" "}
          <Link href="/support" className={linkClass} onClick={closeHelp}>
            تیکت پشتیبانی
          </Link>
        </div>
      </div>
    </div>
  );
}

interface TopicViewProps {
  topic: HelpTopic;
  isCurrent: boolean;
  video?: { url: string; title?: string | null };
  onAll: () => void;
  onTour: () => void;
  onLeave: () => void;
}

function TopicView({ topic, isCurrent, video, onAll, onTour, onLeave }: TopicViewProps) {
  return (
    <article className="flex flex-col gap-3">
      {!isCurrent && (
        <button type="button" className="flex items-center gap-1 self-start text-sm text-[var(--kelvaro-primary-text)]" onClick={onAll}>
          <ArrowRight aria-hidden="true" className="h-4 w-4" />
          همه موضوعات
        </button>
      )}
      <h3 className="text-lg font-bold">{topic.title}</h3>
      <p className="text-sm leading-7 text-gray-700 dark:text-gray-300">{topic.summary}</p>
      {video && <HelpVideo url={video.url} title={video.title} />}
      {topic.steps.length > 0 && (
        <ol className="flex flex-col gap-3">
          {topic.steps.map((step, i) => (
            <li key={i} className="flex gap-2">
              <span className="flex h-6 w-6 shrink-0 items-center justify-center rounded-full bg-[var(--kelvaro-primary)]/10 text-xs font-bold">
                {toPersianDigits(i + 1)}
              </span>
              <div>
                <p className="font-medium">{step.title}</p>
                <p className="text-sm leading-7 text-gray-600 dark:text-gray-400">{step.body}</p>
              </div>
            </li>
          ))}
        </ol>
      )}
      <div className="flex flex-wrap gap-2">
        {isCurrent && topic.steps.some((s) => s.target) && <Button onClick={onTour}>شروع راهنمای تعاملی</Button>}
        {!isCurrent && (
          <Link
            href={topic.route}
            onClick={onLeave}
            className="inline-flex h-11 items-center justify-center rounded-lg border border-gray-300 px-4 font-medium hover:bg-gray-50 dark:border-gray-600 dark:hover:bg-gray-800"
          >
            رفتن به این صفحه
          </Link>
        )}
        {isCurrent && (
          <Button variant="ghost" onClick={onAll}>
            همه موضوعات
          </Button>
        )}
      </div>
    </article>
  );
}
