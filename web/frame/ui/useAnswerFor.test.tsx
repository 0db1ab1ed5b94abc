import { describe, expect, it } from "vitest";
import { act, renderHook } from "@testing-library/react";
import { inputText, useAnswerFor } from "./useAnswerFor";

/** A request whose answer the test gives when it likes. */
function deferred<T>() {
  let answer!: (value: T) => void;
  let fail!: (error: unknown) => void;
  const promise = new Promise<T>((resolve, reject) => {
    answer = resolve;
    fail = reject;
  });
  return { promise, answer, fail };
}

const hook = (input: { k: unknown }) => renderHook(({ k }) => useAnswerFor<unknown, string>(k), { initialProps: input });

describe("an answer tagged with what it was asked for", () => {
  it("compares inputs by what they hold", () => {
    expect(inputText({ a: 1, b: [2n] })).toBe(inputText({ a: 1, b: [2n] }));
    expect(inputText({ a: 1n })).not.toBe(inputText({ a: "1" }));
    expect(inputText(null)).not.toBe(inputText(undefined));
  });

  it("keeps an answer only for the input it was asked for, and drops it when the input changes, even back", async () => {
    const h = hook({ k: { x: 1 } });
    const one = deferred<string>();
    let got: Promise<string | null>;
    act(() => void (got = h.result.current.ask({ x: 1 }, () => one.promise)));
    expect(h.result.current.waiting).toBe(true);
    await act(async () => one.answer("for 1"));
    await expect(got!).resolves.toBe("for 1");
    expect([h.result.current.answer, h.result.current.asked]).toEqual(["for 1", { x: 1 }]);
    h.rerender({ k: { x: 2 } });
    expect(h.result.current.answer).toBeNull();
    h.rerender({ k: { x: 1 } });
    expect(h.result.current.answer).toBeNull();
  });

  it("drops a late answer for an earlier input and an answer overtaken by a newer question", async () => {
    const h = hook({ k: "a" });
    const a = deferred<string>();
    const b = deferred<string>();
    const againA = deferred<string>();
    let first: Promise<string | null>;
    act(() => void (first = h.result.current.ask("a", () => a.promise)));
    h.rerender({ k: "b" });
    act(() => void h.result.current.ask("b", () => b.promise));
    await act(async () => b.answer("for b"));
    await act(async () => a.answer("for a"));
    await expect(first!).resolves.toBeNull();
    expect(h.result.current.answer).toBe("for b");

    // Asked twice for the same input: only the last question's answer counts.
    h.rerender({ k: "a" });
    let older: Promise<string | null>;
    const oldA = deferred<string>();
    act(() => void (older = h.result.current.ask("a", () => oldA.promise)));
    act(() => void h.result.current.ask("a", () => againA.promise));
    await act(async () => oldA.answer("old"));
    await expect(older!).resolves.toBeNull();
    await act(async () => againA.answer("new"));
    expect(h.result.current.answer).toBe("new");
  });

  it("throws a failure only while the input is still the one asked for, and forgets everything on drop", async () => {
    const h = hook({ k: 1 });
    const late = deferred<string>();
    let stale: Promise<string | null>;
    act(() => void (stale = h.result.current.ask(1, () => late.promise)));
    h.rerender({ k: 2 });
    await act(async () => late.fail(new Error("دیر")));
    await expect(stale!).resolves.toBeNull();

    const now = deferred<string>();
    let current: Promise<unknown>;
    act(() => void (current = h.result.current.ask(2, () => now.promise).catch((e: Error) => e.message)));
    await act(async () => now.fail(new Error("خطا")));
    await expect(current!).resolves.toBe("خطا");
    expect(h.result.current.waiting).toBe(false);

    const dropped = deferred<string>();
    act(() => void h.result.current.ask(2, () => dropped.promise));
    act(() => h.result.current.drop());
    await act(async () => dropped.answer("too late"));
    expect(h.result.current.answer).toBeNull();
  });
});
