import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { act, render, screen } from "@testing-library/react";
import { runInOrder } from "@/frame/api";
import { playElapsedMs, usePlayClock } from "./playClock";

describe("playElapsedMs", () => {
  const start = "2026-12-16T10:00:00Z";
  const t = (iso: string) => Date.parse(iso);
  it.each<[string, Parameters<typeof playElapsedMs>[0], number, number]>([
    ["running", { startedAt: start }, t("2026-12-16T10:30:00Z"), 30 * 60_000],
    ["paused minutes", { startedAt: start, pausedMs: 5 * 60_000 }, t("2026-12-16T10:30:00Z"), 25 * 60_000],
    ["paused now: the clock stops", { startedAt: start, pausedAt: "2026-12-16T10:10:00Z", pausedMs: 0 }, t("2026-12-16T11:00:00Z"), 10 * 60_000],
    ["never below 0", { startedAt: start, pausedMs: 60_000 }, t("2026-12-16T10:00:30Z"), 0],
    ["hours uncapped", { startedAt: start }, t("2026-12-17T12:00:00Z"), 26 * 3_600_000],
  ])("%s", (_, times, now, ms) => {
    expect(playElapsedMs(times, now)).toBe(ms);
  });
});

describe("usePlayClock", () => {
  beforeEach(() => vi.useFakeTimers({ now: Date.parse("2026-12-16T10:00:00Z") }));
  afterEach(() => vi.useRealTimers());

  it("ticks every second for each listener and stops with the last one", () => {
    const Timer = ({ id }: { id: string }) => {
      const now = usePlayClock();
      return <span data-testid={id}>{Math.floor(playElapsedMs({ startedAt: "2026-12-16T10:00:00Z" }, now) / 1000)}</span>;
    };
    const view = render(<><Timer id="a" /><Timer id="b" /></>);
    act(() => void vi.advanceTimersByTime(3000));
    expect(screen.getByTestId("a").textContent).toBe("3");
    expect(screen.getByTestId("b").textContent).toBe("3");
    view.unmount();
    expect(vi.getTimerCount()).toBe(0);
  });
});

describe("runInOrder", () => {
  it("stops at the first failure, and a retry sends only the rest", async () => {
    const sent: number[] = [];
    let failSecond = true;
    const steps = [0, 1, 2].map((i) => async () => {
      if (i === 1 && failSecond) throw new Error("capacity");
      sent.push(i);
    });
    const first = await runInOrder(steps);
    expect(first.passed).toBe(1);
    expect((first.error as Error).message).toBe("capacity");
    failSecond = false;
    const retry = await runInOrder(steps, first.passed);
    expect(retry).toEqual({ passed: 3, error: null });
    expect(sent).toEqual([0, 1, 2]);
  });

  it("passes an empty list", async () => {
    expect(await runInOrder([])).toEqual({ passed: 0, error: null });
  });
});
