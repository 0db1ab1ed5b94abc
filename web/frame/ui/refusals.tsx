"use client";

import { createContext, useContext, useMemo, useRef, useState, type ReactNode } from "react";
import { joinClasses } from "./join";
import { useToast } from "./toast";

/** Shown near a form's actions while one of its boxes refuses what was typed. */
export const REFUSAL_NOTICE = "مقدار نامعتبر را اصلاح کنید";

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

interface Entry {
  message: string;
  box: HTMLElement | null;
}

const inert: Refusals = {
  refused: false,
  messages: [],
  guard: (action) => (...args) => void action(...args),
  report: () => {},
};

const RefusalContext = createContext<Refusals | null>(null);

/**
 * Holds the refusals of a form. The component that renders the form calls it,
 * passes the result to `RefusalScope` around the form, and reads `refused` and
 * `guard` itself (its hotkeys live outside the scope it renders).
 */
export function useRefusalScope(): Refusals {
  const toast = useToast();
  const entries = useRef(new Map<string, Entry>());
  const [version, setVersion] = useState(0);
  const toastRef = useRef(toast);
  toastRef.current = toast;

  const stable = useMemo(() => {
    const report = (id: string, message: string | null, box?: HTMLElement | null) => {
      const now = entries.current.get(id);
      if (message === null) {
        if (!now) return;
        entries.current.delete(id);
      } else {
        if (now?.message === message) {
          now.box = box ?? now.box;
          return;
        }
        entries.current.set(id, { message, box: box ?? now?.box ?? null });
      }
      setVersion((v) => v + 1);
    };
    const guard =
      <A extends unknown[]>(action: (...args: A) => unknown) =>
      (...args: A) => {
        const first = entries.current.values().next();
        if (!first.done) {
          toastRef.current(REFUSAL_NOTICE, "error");
          first.value.box?.focus();
          return;
        }
        void action(...args);
      };
    return { report, guard };
  }, []);

  return useMemo(() => {
    const messages = [...entries.current.values()].map((e) => e.message);
    return { refused: messages.length > 0, messages, ...stable };
    // `version` marks every change of the entries.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [version, stable]);
}

/**
 * The form or editor a refusing box belongs to: the nearest one around it.
 * `Dialog` and `FormDialog` are scopes of their own; an editor or a page that
 * saves without a dialog wraps its form in one, with the handle from
 * `useRefusalScope` (or without, when only its own `ScopeAction`s read it).
 */
export function RefusalScope({ scope, children }: { scope?: Refusals; children?: ReactNode }) {
  if (scope) return <RefusalContext.Provider value={scope}>{children}</RefusalContext.Provider>;
  return <OwnScope>{children}</OwnScope>;
}

function OwnScope({ children }: { children?: ReactNode }) {
  const scope = useRefusalScope();
  return <RefusalContext.Provider value={scope}>{children}</RefusalContext.Provider>;
}

/** The refusals of the nearest scope; outside any scope nothing is ever refused. */
export function useRefusals(): Refusals {
  return useContext(RefusalContext) ?? inert;
}

/**
 * The notice "مقدار نامعتبر را اصلاح کنید" while the nearest scope holds a refusal.
 * Its classes are joined plainly (callers add placement only), so the pieces that
 * read the refusal scope do not bring the class merger with them.
 */
export function RefusalNotice({ className }: { className?: string }) {
  const { refused } = useRefusals();
  if (!refused) return null;
  return (
    <p role="alert" className={joinClasses("text-sm text-red-600 dark:text-red-400", className)}>
      {REFUSAL_NOTICE}
    </p>
  );
}
