"use client";

import { useEffect, useRef, useState } from "react";
import { Button } from "@/frame/ui";
import type { HelpTopic } from "@/framework/edition";
import { toPersianDigits } from "@/framework/value";
import { allHelpTopics, useHelp } from "./help";

export interface TourRect {
  left: number;
  top: number;
  width: number;
  height: number;
}

/** Space left around the highlighted element. */
const HIGHLIGHT_PAD = 6;

/** The box of the first rendered element marked with the tour target, grown by 6 px; null when none. */
export function tourHighlight(target: string | undefined): TourRect | null {
  if (!target) return null;
  const marked = Array.from(document.querySelectorAll<HTMLElement>("[data-tour]")).filter((el) => el.dataset.tour === target);
  const shown = marked.find((el) => el.getClientRects().length > 0);
  if (!shown) return null;
  const box = shown.getBoundingClientRect();
  if (box.width === 0 && box.height === 0) return null;
  return {
    left: box.left - HIGHLIGHT_PAD,
    top: box.top - HIGHLIGHT_PAD,
    width: box.width + 2 * HIGHLIGHT_PAD,
    height: box.height + 2 * HIGHLIGHT_PAD,
  };
}

/** Where the step card goes: centred without a highlight, else below the rectangle or, near the bottom, above it. */
export function tourCardPosition(rect: TourRect | null, viewWidth: number, viewHeight: number) {
  const width = Math.min(320, viewWidth - 32);
  if (!rect) return { width, left: (viewWidth - width) / 2, top: viewHeight / 2 - 90 };
  const below = rect.top + rect.height + 12;
  const top = below + 180 < viewHeight ? below : Math.max(12, rect.top - 192);
  const left = Math.min(Math.max(rect.left + rect.width / 2 - width / 2, 16), viewWidth - width - 16);
  return { width, left, top };
}

/** The guided tour of a help topic, pointing at the page elements its steps name. */
export function GuidedTour() {
  const { tourId } = useHelp();
  const topic = tourId === null ? undefined : allHelpTopics().find((t) => t.id === tourId);
  // Keyed by the topic: the tour starts again from the first step when it changes.
  return topic ? <Tour key={topic.id} topic={topic} /> : null;
}

function Tour({ topic }: { topic: HelpTopic }) {
  const { endTour } = useHelp();
  const [index, setIndex] = useState(0);
  const [rect, setRect] = useState<TourRect | null>(null);
  const [view, setView] = useState(() => ({ width: window.innerWidth, height: window.innerHeight }));
  const nextButton = useRef<HTMLButtonElement>(null);
  const step = topic.steps[index];
  const last = index === topic.steps.length - 1;

  useEffect(() => {
    if (!step) return;
    const target = step.target;
    if (target) {
      const first = Array.from(document.querySelectorAll<HTMLElement>("[data-tour]")).find((el) => el.dataset.tour === target);
      first?.scrollIntoView?.({ block: "center" });
    }
    const measure = () => {
      setView({ width: window.innerWidth, height: window.innerHeight });
      setRect(tourHighlight(target));
    };
    measure();
    window.addEventListener("resize", measure);
    window.addEventListener("scroll", measure, true);
    return () => {
      window.removeEventListener("resize", measure);
      window.removeEventListener("scroll", measure, true);
    };
  }, [step]);

  useEffect(() => {
    nextButton.current?.focus();
  }, [index]);

  const next = () => (last ? endTour() : setIndex((i) => i + 1));
  const back = () => setIndex((i) => Math.max(0, i - 1));
  const keys = useRef({ next, back, endTour });
  keys.current = { next, back, endTour };

  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (e.key === "Escape") keys.current.endTour();
      else if (e.key === "ArrowLeft" || e.key === "Enter") keys.current.next();
      else if (e.key === "ArrowRight") keys.current.back();
      else return;
      // Enter must not also press the focused button.
      e.preventDefault();
    };
    // Before the page's own keys (listened for on the window too), so that the
    // Escape that ends the tour is marked taken and does nothing else.
    window.addEventListener("keydown", onKey, true);
    return () => window.removeEventListener("keydown", onKey, true);
  }, []);

  if (!step) return null;
  const card = tourCardPosition(rect, view.width, view.height);

  return (
    <div className="fixed inset-0 z-[70] print:hidden" data-testid="tour-layer">
      {rect ? (
        <div
          data-testid="tour-highlight"
          className="pointer-events-none fixed rounded-lg outline outline-2 outline-[var(--kelvaro-primary)]"
          style={{ ...rect, boxShadow: "0 0 0 9999px rgba(0,0,0,0.55)" }}
        />
      ) : (
        <div data-testid="tour-dim" className="fixed inset-0 bg-black/55" />
      )}
      <div
        role="dialog"
        aria-label={`راهنمای ${topic.title}`}
        className="fixed flex flex-col gap-2 rounded-xl bg-white p-4 shadow-2xl dark:bg-gray-900"
        style={{ width: card.width, left: card.left, top: card.top }}
      >
        <div className="flex items-center justify-between gap-2 text-xs text-gray-500 dark:text-gray-400">
          <span>{topic.title}</span>
          <span>{`${toPersianDigits(index + 1)} از ${toPersianDigits(topic.steps.length)}`}</span>
        </div>
        <p className="font-bold">{step.title}</p>
        <p className="text-sm leading-7 text-gray-700 dark:text-gray-300">{step.body}</p>
        <div className="flex items-center gap-2">
          <Button ref={nextButton} size="sm" onClick={next}>
            {last ? "پایان" : "بعدی"}
          </Button>
          {index > 0 && (
            <Button size="sm" variant="outline" onClick={back}>
              قبلی
            </Button>
          )}
          <Button size="sm" variant="ghost" className="ms-auto" onClick={endTour}>
            بستن راهنما
          </Button>
        </div>
      </div>
    </div>
  );
}
