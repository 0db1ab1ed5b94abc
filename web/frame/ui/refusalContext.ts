"use client";

import { createContext, useContext } from "react";

/**
 * The boxes of one form or editor that refuse what was typed (a number, an
 * amount or a date that cannot be read). While one does, the form's save,
 * register and settle actions stay shut: a refused value is never sent as
 * null or 0, nor is its row dropped.
 */
export interface Refusals {
  /** Whether a box in the scope shows a refusal now. */
  refused: boolean;
  /** The messages of the refusing boxes, in the order they appeared. */
  messages: string[];
  /**
   * The action, run only while nothing is refused; otherwise the notice is
   * shown and the focus goes to the first refusing box. For hotkeys and for
   * actions started from elsewhere than a `ScopeAction`.
   */
  guard<A extends unknown[]>(action: (...args: A) => unknown): (...args: A) => void;
  /** A box's report: its message, or null once it reads again (or is gone). */
  report(id: string, message: string | null, box?: HTMLElement | null): void;
}

const inert: Refusals = {
  refused: false,
  messages: [],
  guard: (action) => (...args) => void action(...args),
  report: () => {},
};

/** The nearest scope's refusals (see `RefusalScope`); apart from the scope, so a piece that only reads it stays light. */
export const RefusalContext = createContext<Refusals | null>(null);

/** The refusals of the nearest scope; outside any scope nothing is ever refused. */
export function useRefusals(): Refusals {
  return useContext(RefusalContext) ?? inert;
}
