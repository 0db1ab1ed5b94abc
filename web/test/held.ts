import { act } from "@testing-library/react";
import { stubApi, type Method, type StubCall } from "./service";

/**
 * Stubs an endpoint whose answers wait until the test releases them (a slow
 * service while a scanner types on). Each call is known by `keyOf` (the search
 * text, the code in the path); `release` answers the waiting calls of the keys
 * given, in the order given, each once it has arrived.
 */
export function stubHeld(method: Method, path: string, answer: (call: StubCall) => unknown, keyOf: (call: StubCall) => string) {
  const waiting = new Map<string, (() => void)[]>();
  const arrivals = new Map<string, (() => void)[]>();
  // Every call still waiting, in the order received.
  const all: (() => void)[] = [];
  const calls = stubApi(
    method,
    path,
    (call) =>
      new Promise((done) => {
        const key = keyOf(call);
        const answerIt = () => {
          all.splice(all.indexOf(answerIt), 1);
          waiting.get(key)!.splice(waiting.get(key)!.indexOf(answerIt), 1);
          done(answer(call));
        };
        all.push(answerIt);
        waiting.set(key, [...(waiting.get(key) ?? []), answerIt]);
        arrivals.get(key)?.splice(0).forEach((arrived) => arrived());
      }),
  );
  const arrived = (key: string) =>
    (waiting.get(key)?.length ?? 0) > 0 ? Promise.resolve() : new Promise<void>((resolve) => arrivals.set(key, [...(arrivals.get(key) ?? []), resolve]));
  return {
    calls,
    /** The keys of the calls received, in order. */
    keys: () => calls.map(keyOf),
    async release(...keys: string[]) {
      for (const key of keys) {
        // Not by polling: a test may hold the clock's intervals still.
        await act(() => arrived(key));
        await act(async () => waiting.get(key)![0]());
      }
    },
    /** Answers every call still waiting, the newest first: each older answer comes after a newer one. */
    async releaseAll() {
      while (all.length > 0) await act(async () => all[all.length - 1]());
    },
  };
}

/** The search text of an item search call. */
export const searchOf = (call: StubCall) => call.url.searchParams.get("search") ?? "";
