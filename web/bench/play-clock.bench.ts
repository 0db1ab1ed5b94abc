// One tick of the game centre's clock with 40 running stations on screen: the
// shared second ticker fires, every play timer reads the new time and redraws.
// Only the timers may re-render; the station cards around them must not. The
// counts of one tick are printed before the timing:
//   cd web && npx vitest bench --run bench/play-clock.bench.ts
import { createElement, type ReactNode } from "react";
import { act, render } from "@testing-library/react";
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { bench, describe, vi } from "vitest";

const counts = { cards: 0, timers: 0 };

// The card calls `useBusyAction` once per render and the timer `usePlayClock`
// once per render: counting the calls counts the renders of each.
vi.mock("@/frame/ui", async (importOriginal) => {
  const ui = await importOriginal<typeof import("@/frame/ui")>();
  return {
    ...ui,
    useBusyAction: () => {
      counts.cards++;
      return ui.useBusyAction();
    },
    usePlayClock: () => {
      counts.timers++;
      return ui.usePlayClock();
    },
  };
});

const STATIONS = 40;
const NOW = Date.parse("2026-12-16T10:00:00Z");

describe(`one clock tick, ${STATIONS} running stations`, async () => {
  vi.useFakeTimers({ now: NOW, toFake: ["Date", "setInterval", "clearInterval"] });
  const { ToastProvider } = await import("@/frame/ui");
  const { StationCard } = await import("@/lines/gamenet");

  const stations = Array.from({ length: STATIONS }, (_, i) => ({
    id: `s${i}`,
    name: `دستگاه ${i + 1}`,
    kind: "console" as const,
    kindLabel: "کنسول",
    active: true,
    sortOrder: i,
    hourlyRate: "1500000",
    extraPlayerRate: "500000",
    play: {
      id: `p${i}`,
      startedAt: new Date(NOW - (10 + i) * 60_000).toISOString(),
      pausedAt: null,
      pausedMs: 0,
      plannedMinutes: i % 2 === 0 ? 60 : null,
      players: 1 + (i % 4),
      personName: i % 3 === 0 ? null : `مشتری ${i}`,
      time: "600000",
      buffet: "250000",
      total: "850000",
    },
  }));

  const wrap = (children: ReactNode) =>
    createElement(QueryClientProvider, { client: new QueryClient() }, createElement(ToastProvider, null, children));
  render(
    wrap(
      stations.map((s) =>
        createElement(StationCard, { key: s.id, station: s, mayPlay: true, mayEdit: true, onOpen: () => undefined }),
      ),
    ),
  );

  const tick = () => act(() => void vi.advanceTimersByTime(1000));
  counts.cards = 0;
  counts.timers = 0;
  tick();
  console.log(`one tick re-rendered ${counts.timers} timers and ${counts.cards} cards of ${STATIONS}`);
  if (counts.cards !== 0 || counts.timers !== STATIONS) throw new Error("a tick must re-render the timers alone");

  bench("one tick: the ticker, 40 timers redrawn and committed", () => {
    tick();
  });
});
