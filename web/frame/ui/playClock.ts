"use client";

import { useSyncExternalStore } from "react";

/** A running session's times, as the service keeps them (ISO instants, pause total in ms). */
export type PlayTimes = {
  startedAt: string | number | Date;
  pausedAt?: string | number | Date | null;
  pausedMs?: number | null;
};

const at = (t: string | number | Date) => (t instanceof Date ? t.getTime() : typeof t === "number" ? t : Date.parse(t));

/** Time played: (pausedAt or now) − startedAt − pausedMs, never below 0. */
export function playElapsedMs(times: PlayTimes, now: number): number {
  const end = times.pausedAt != null ? at(times.pausedAt) : now;
  const ms = end - at(times.startedAt) - (times.pausedMs ?? 0);
  return Number.isFinite(ms) && ms > 0 ? ms : 0;
}

// One shared second ticker for every timer on screen: it runs only while some
// component listens, and each tick re-renders the listeners alone (the timers),
// not the cards or the page around them.
const listeners = new Set<() => void>();
let now = Date.now();
let ticker: ReturnType<typeof setInterval> | null = null;

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  if (ticker === null) {
    now = Date.now();
    ticker = setInterval(() => {
      now = Date.now();
      listeners.forEach((l) => l());
    }, 1000);
  }
  return () => {
    listeners.delete(listener);
    if (listeners.size === 0 && ticker !== null) {
      clearInterval(ticker);
      ticker = null;
    }
  };
}

const snapshot = () => now;

/** The current time in ms, re-read once a second while the caller is mounted. */
export function usePlayClock(): number {
  return useSyncExternalStore(subscribe, snapshot, snapshot);
}
