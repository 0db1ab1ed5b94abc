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

type Report = Refusals["report"];

/**
 * Where the refusals of a part (a card, a form on a page) are counted too: the
 * report of the form around it. Null on the page itself, which counts only the
 * boxes that sit in no form or card, and outside any scope.
 */
const EnclosingForm = createContext<Report | null>(null);

/**
 * Holds the refusals of a form. The component that renders the form calls it,
 * passes the result to `RefusalScope` around the form, and reads `refused` and
 * `guard` itself (its hotkeys live outside the scope it renders).
 */
export function useRefusalScope(): Refusals {
  return useScope(null);
}

/** A scope; `enclosing`, when given, hears every report too (a part tells the form around it). */
function useScope(enclosing: Report | null): Refusals {
  const toast = useToast();
  const entries = useRef(new Map<string, Entry>());
  const [version, setVersion] = useState(0);
  const toastRef = useRef(toast);
  toastRef.current = toast;
  const enclosingRef = useRef(enclosing);
  enclosingRef.current = enclosing;

  const stable = useMemo(() => {
    const report = (id: string, message: string | null, box?: HTMLElement | null) => {
      enclosingRef.current?.(id, message, box);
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
 * The form or editor a refusing box belongs to: the nearest one around it. A
 * refused box shuts the actions of the form or card it sits in, and no other.
 *
 * - `<RefusalScope>`: a form of its own. `Dialog` and `FormDialog` are such
 *   scopes; an editor or a page that saves without a dialog wraps its form in
 *   one, with the handle from `useRefusalScope` (or without, when only its own
 *   `ScopeAction`s read it), and so does a row of boxes with its own action
 *   inside a card (a form beside the card's other forms).
 * - `<RefusalScope part>`: a part of the form around it. Its own actions are
 *   shut by its own boxes only, and the form around it counts them too. The
 *   kit's `Card` and `Form` are parts: the cards of an editor shut the
 *   editor's save, the cards of a page shut only their own actions.
 * - `<RefusalScope page>`: the page's scope, which the frame draws. It counts
 *   the boxes that sit in no form or card. An action that sends a box of
 *   another form or card sits in the same scope as that box (the page wraps
 *   both in a `<RefusalScope>`), or names that scope (`ScopeAction sends`).
 */
export function RefusalScope({
  scope,
  part = false,
  page = false,
  children,
}: {
  scope?: Refusals;
  part?: boolean;
  page?: boolean;
  children?: ReactNode;
}) {
  if (part) return <PartScope>{children}</PartScope>;
  if (scope) return <Provide scope={scope} takesParts={!page}>{children}</Provide>;
  return <OwnScope takesParts={!page}>{children}</OwnScope>;
}

function Provide({ scope, takesParts, children }: { scope: Refusals; takesParts: boolean; children?: ReactNode }) {
  return (
    <RefusalContext.Provider value={scope}>
      <EnclosingForm.Provider value={takesParts ? scope.report : null}>{children}</EnclosingForm.Provider>
    </RefusalContext.Provider>
  );
}

function OwnScope({ takesParts, children }: { takesParts: boolean; children?: ReactNode }) {
  const scope = useRefusalScope();
  return <Provide scope={scope} takesParts={takesParts}>{children}</Provide>;
}

function PartScope({ children }: { children?: ReactNode }) {
  const scope = useScope(useContext(EnclosingForm));
  return <Provide scope={scope} takesParts>{children}</Provide>;
}

/** Further scopes an action sends boxes of, beyond the one it sits in: one, or a list. */
export type SentScopes = Refusals | readonly Refusals[];

/** The further scopes an action sends, as a list (none when it sends none). */
export function sentScopes(sends?: SentScopes): readonly Refusals[] {
  if (sends === undefined) return [];
  return Array.isArray(sends) ? (sends as readonly Refusals[]) : [sends as Refusals];
}

/** Whether the nearest scope, or any of the further scopes an action sends, holds a refusal. */
export function useRefused(sends?: SentScopes): boolean {
  const { refused } = useRefusals();
  return refused || sentScopes(sends).some((s) => s.refused);
}

/** The refusals of the nearest scope; outside any scope nothing is ever refused. */
export function useRefusals(): Refusals {
  return useContext(RefusalContext) ?? inert;
}

/**
 * The notice "مقدار نامعتبر را اصلاح کنید" while the nearest scope, or one of the further scopes given, holds a refusal.
 * Its classes are joined plainly (callers add placement only), so the pieces that
 * read the refusal scope do not bring the class merger with them.
 */
export function RefusalNotice({ className, sends }: { className?: string; sends?: SentScopes }) {
  const refused = useRefused(sends);
  if (!refused) return null;
  return (
    <p role="alert" className={joinClasses("text-sm text-red-600 dark:text-red-400", className)}>
      {REFUSAL_NOTICE}
    </p>
  );
}
