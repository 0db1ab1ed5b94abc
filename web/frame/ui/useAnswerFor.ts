"use client";

import { useCallback, useEffect, useRef, useState } from "react";

/**
 * An input as one text, so two inputs compare by what they hold (objects by
 * their members, amounts held as bigint by their digits).
 */
export function inputText(input: unknown): string {
  return JSON.stringify(input, (_key, value: unknown) => (typeof value === "bigint" ? `${value}n` : value)) ?? "undefined";
}

export interface AnswerFor<K, T> {
  /** The answer asked for the input as it stands now; null while none has come for it. */
  readonly answer: T | null;
  /** What that answer was asked for: the input an action built on the answer sends. */
  readonly asked: K | null;
  /** Whether an answer for the input as it stands now is on its way. */
  readonly waiting: boolean;
  /**
   * Asks for `key`. The answer is kept, and returned, only when it comes for
   * the last thing asked and the input still equals `key`; otherwise it is
   * dropped and null returned. A failure is thrown on the same terms and
   * dropped (null) when the input has moved on.
   */
  ask(key: K, request: () => Promise<T>): Promise<T | null>;
  /** Drops the kept answer and any answer still on its way. */
  drop(): void;
}

/**
 * An answer tagged with what it was asked for. A page that asks the service
 * about an input the user can change meanwhile (a customer picked, a
 * multiplier typed) applies an answer only while the input is still the one
 * it was asked for: a late answer for an earlier input is dropped, a change
 * of the input drops the answer kept for it, and an action built on the
 * answer sends `asked`, what the shown answer was asked for.
 */
export function useAnswerFor<K, T>(current: K): AnswerFor<K, T> {
  const now = inputText(current);
  const nowRef = useRef(now);
  nowRef.current = now;
  const last = useRef(0);
  const [kept, setKept] = useState<{ text: string; key: K; answer: T } | null>(null);
  const [asking, setAsking] = useState<{ text: string; seq: number } | null>(null);

  // Any change of the input drops what was kept for it, even if it comes back.
  useEffect(() => {
    setKept((k) => (k && k.text !== now ? null : k));
  }, [now]);

  const alive = useRef(true);
  useEffect(() => {
    alive.current = true;
    return () => {
      alive.current = false;
    };
  }, []);

  const ask = useCallback(async (key: K, request: () => Promise<T>): Promise<T | null> => {
    const seq = ++last.current;
    const text = inputText(key);
    setAsking({ text, seq });
    const still = () => alive.current && seq === last.current && nowRef.current === text;
    const done = () => setAsking((a) => (a?.seq === seq ? null : a));
    try {
      const answer = await request();
      if (!still()) return null;
      setKept({ text, key, answer });
      done();
      return answer;
    } catch (error) {
      if (!still()) return null;
      done();
      throw error;
    }
  }, []);

  const drop = useCallback(() => {
    last.current++;
    setKept(null);
    setAsking(null);
  }, []);

  const fresh = kept !== null && kept.text === now;
  return {
    answer: fresh ? kept.answer : null,
    asked: fresh ? kept.key : null,
    waiting: asking !== null && asking.text === now,
    ask,
    drop,
  };
}
