"use client";

import { useMemo, useRef, useState, type ReactNode } from "react";
import { cn } from "./cn";
import { RefusalContext, useRefusals, type Refusals } from "./refusalContext";
import { useToast } from "./toast";

export { useRefusals, type Refusals } from "./refusalContext";

/** Shown near a form's actions while one of its boxes refuses what was typed. */
export const REFUSAL_NOTICE = "مقدار نامعتبر را اصلاح کنید";

interface Entry {
  message: string;
  box: HTMLElement | null;
}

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

/** The notice "مقدار نامعتبر را اصلاح کنید" while the nearest scope holds a refusal. */
export function RefusalNotice({ className }: { className?: string }) {
  const { refused } = useRefusals();
  if (!refused) return null;
  return (
    <p role="alert" className={cn("text-sm text-red-600 dark:text-red-400", className)}>
      {REFUSAL_NOTICE}
    </p>
  );
}
