import { describe, expect, it, vi } from "vitest";
import { renderHook } from "@testing-library/react";
import { QueryClient } from "@tanstack/react-query";
import { DASHBOARD_KEY, invalidateAfterWrite } from "@/frame/api";
import { useReplyChange } from "./useReplyChange";

describe("invalidateAfterWrite", () => {
  it("marks the given keys and the dashboard stale, leaving others fresh", async () => {
    const qc = new QueryClient();
    for (const key of [["persons", 1], ["items"], DASHBOARD_KEY, ["other"]]) qc.setQueryData(key, 1);
    await invalidateAfterWrite(qc, ["persons"], ["items"]);
    const stale = (key: readonly unknown[]) => qc.getQueryState(key)?.isInvalidated;
    expect([stale(["persons", 1]), stale(["items"]), stale(DASHBOARD_KEY), stale(["other"])]).toEqual([true, true, true, false]);
  });
});

describe("useReplyChange", () => {
  it("compares each reply with the previous one and never reports the first", () => {
    const seen = vi.fn();
    const { rerender } = renderHook(({ r }: { r: number[] | undefined }) => useReplyChange(r, seen), {
      initialProps: { r: undefined as number[] | undefined },
    });
    const a = [1], b = [1, 2], c = [3];
    rerender({ r: a });
    expect(seen).not.toHaveBeenCalled();
    rerender({ r: a });
    rerender({ r: b });
    rerender({ r: c });
    expect(seen.mock.calls).toEqual([[a, b], [b, c]]);
  });
});
