"use client";

import { useQuery } from "@tanstack/react-query";
import { toPersianDigits } from "@/framework/value";
import { ErrorState, LoadingState } from "@/frame/ui";
import { useReplyChange } from "@/tools/shared";
import { PublicFailure, PublicPage, useLinkParams } from "@/tools/public";
import { queueBoardQuery, type QueueBoard } from "./queries";

export const DISPLAY_REFRESH_MS = 4_000;
export const DISPLAY_NOT_FOUND = "نمایشگر یافت نشد یا پیوند نامعتبر است";

/** Speaks the text in Persian; a browser without speech, or a failure, is ignored. */
export function speak(text: string): void {
  try {
    const utterance = new SpeechSynthesisUtterance(text);
    utterance.lang = "fa-IR";
    globalThis.speechSynthesis.speak(utterance);
  } catch {
    // Nothing to do: the screen shows the numbers anyway.
  }
}

/**
 * Whether a new reply must be announced: its first ready number exists, the one
 * of the reply before it existed too, they differ, and there is a text to speak.
 */
export function shouldAnnounce(previous: QueueBoard, current: QueueBoard): boolean {
  const before = previous.ready?.[0];
  const now = current.ready?.[0];
  return now !== undefined && before !== undefined && String(now) !== String(before) && !!current.announce;
}

/** /display?t=<business>&k=<display key>: the queue screen in the shop. */
export function DisplayPage() {
  return (
    <PublicPage>
      <Display />
    </PublicPage>
  );
}

function Display() {
  const param = useLinkParams();
  const t = param("t");
  const k = param("k");
  const ready = t !== "" && k !== "";
  const query = useQuery({
    ...queueBoardQuery(t, k),
    enabled: ready,
    retry: false,
    refetchInterval: DISPLAY_REFRESH_MS,
  });
  useReplyChange(query.data, (previous, current) => {
    if (shouldAnnounce(previous, current)) speak(current.announce!);
  });
  if (!ready)
    return (
      <main>
        <ErrorState heading message={DISPLAY_NOT_FOUND} />
      </main>
    );
  // The screen reads again on its own; "تلاش دوباره" asks at once. A refused key is said in the screen's words, so RecordView does not serve.
  if (query.isError)
    return (
      <main>
        <PublicFailure error={query.error} inactiveText={DISPLAY_NOT_FOUND} fixedText={DISPLAY_NOT_FOUND} retry={() => void query.refetch()} />
      </main>
    );
  if (query.isPending)
    return (
      <main>
        <LoadingState />
      </main>
    );
  const board = query.data;
  const [first, ...rest] = board.ready ?? [];
  return (
    <main className="min-h-screen bg-gray-950 p-8 text-white">
      <h1 className="mb-8 text-center text-3xl font-bold">{board.name}</h1>
      <div className="grid gap-8 md:grid-cols-2">
        <section aria-label="در حال آماده‌سازی">
          <h2 className="mb-4 text-2xl text-amber-300">در حال آماده‌سازی</h2>
          <div className="flex flex-wrap gap-4 text-4xl">
            {(board.preparing ?? []).map((n) => (
              <span key={String(n)}>{toPersianDigits(n)}</span>
            ))}
          </div>
        </section>
        <section aria-label="آماده تحویل">
          <h2 className="mb-4 text-2xl text-green-400">آماده تحویل</h2>
          {first !== undefined && <div className="text-8xl font-bold text-green-300">{toPersianDigits(first)}</div>}
          <div className="mt-4 flex flex-wrap gap-4 text-4xl">
            {rest.map((n) => (
              <span key={String(n)}>{toPersianDigits(n)}</span>
            ))}
          </div>
          {(board.picked ?? []).length > 0 && (
            <p className="mt-6 text-xl text-gray-400">تحویل شده: {board.picked.map((n) => toPersianDigits(n)).join("، ")}</p>
          )}
        </section>
      </div>
    </main>
  );
}
