"use client";

/**
 * The basic pieces (button, spinner, text box, field, card, loading state),
 * made with a way of joining their classes. The kit's pieces join them with
 * `cn`, which settles conflicts with a caller's classes; `./plain` makes the
 * same pieces with a plain join, for a page whose first load counts and which
 * passes them no conflicting classes. This module must not load the merger.
 */

import { createContext, useContext, useEffect, useId, useRef, useState, type ComponentProps, type ReactNode } from "react";
import { validityText } from "./formCheck";
import type { JoinClasses } from "./join";
import { RefusalScope, useRefusals } from "./refusals";

export type ButtonVariant = "primary" | "secondary" | "ghost" | "danger" | "outline";
export type ButtonSize = "sm" | "md" | "lg";

// No two classes of a button conflict: joined plainly or merged, a button carries the same classes.
const BUTTON_BASE = [
  "inline-flex items-center justify-center gap-2 whitespace-nowrap rounded-lg font-medium transition",
  "focus-visible:outline-2 focus-visible:outline-offset-2 focus-visible:outline-[var(--kelvaro-primary)]",
  "disabled:cursor-not-allowed disabled:opacity-50",
];

export const BUTTON_VARIANTS: Record<ButtonVariant, string> = {
  primary: "bg-[var(--kelvaro-primary)] text-[var(--kelvaro-primary-fg)] hover:opacity-90",
  secondary: "bg-gray-100 text-gray-900 hover:bg-gray-200 dark:bg-gray-800 dark:text-gray-100 dark:hover:bg-gray-700",
  // A quiet action still reads as one: brand-coloured, like a link (a row's actions, a card's "ویرایش").
  ghost: "bg-transparent text-[var(--kelvaro-primary-text)] hover:bg-gray-50 hover:underline dark:hover:bg-gray-800",
  danger: "bg-red-600 text-white hover:bg-red-700",
  outline:
    "border border-gray-300 bg-transparent text-gray-800 hover:bg-gray-50 dark:border-gray-600 dark:text-gray-100 dark:hover:bg-gray-800",
};

export const BUTTON_SIZES: Record<ButtonSize, string> = {
  sm: "h-9 px-3 text-sm",
  md: "h-11 px-4",
  lg: "h-12 px-6 text-lg",
};

/** A button's classes, for a link drawn as one (joined plainly: they never conflict). */
export function buttonLook(variant: ButtonVariant = "primary", size: ButtonSize = "md"): string {
  return [...BUTTON_BASE, BUTTON_VARIANTS[variant], BUTTON_SIZES[size]].join(" ");
}

export interface ButtonProps extends ComponentProps<"button"> {
  variant?: ButtonVariant;
  size?: ButtonSize;
  /** Shows a spinner before the content and disables the button. */
  loading?: boolean;
  /** Key hint shown after the content, e.g. "Alt+N": announced as the button's key, not as part of its name. */
  shortcut?: string;
  /**
   * What the action is about, for a screen reader only, after the visible
   * words ("ثبت سفارش" about "پرونده ۱۰۰۳"): the name starts with what the
   * button shows, as voice control and sighted readers expect, and still
   * tells one row's button from the next.
   */
  context?: string;
}

/** The spinner and the button, their classes joined with `join`. */
export function buttonPieces(join: JoinClasses) {
  /** A spinning circle announced as "در حال بارگذاری". */
  function Spinner({ className }: { className?: string }) {
    return (
      <span
        role="status"
        aria-label="در حال بارگذاری"
        className={join(
          "inline-block h-4 w-4 shrink-0 animate-spin rounded-full border-2 border-current border-t-transparent",
          className,
        )}
      />
    );
  }

  /**
   * A native button; `type` defaults to "button", so only a "submit" button
   * submits a form. A dialog's main action (marked `data-main-action`) is shut
   * while a box of its refusal scope refuses what was typed.
   */
  function Button({
    variant = "primary",
    size = "md",
    loading = false,
    shortcut,
    context,
    disabled,
    type = "button",
    className,
    children,
    ...rest
  }: ButtonProps) {
    const { refused } = useRefusals();
    const mainAction = (rest as Record<string, unknown>)["data-main-action"];
    const shut = refused && mainAction !== undefined && mainAction !== false;
    return (
      <button
        type={type}
        disabled={disabled || loading || shut}
        className={join(...BUTTON_BASE, BUTTON_VARIANTS[variant], BUTTON_SIZES[size], className)}
        aria-keyshortcuts={shortcut}
        {...rest}
      >
        {loading && <Spinner />}
        {children}
        {context && (
          <>
            {" "}
            <span className="sr-only">{context}</span>
          </>
        )}
        {shortcut && (
          // The key is said by aria-keyshortcuts; in the name it would follow the words.
          <kbd aria-hidden="true" className="code-text rounded border border-current px-1 text-[0.7rem] leading-4 opacity-90" dir="ltr">
            {shortcut}
          </kbd>
        )}
      </button>
    );
  }

  return { Spinner, Button };
}

/** The shared field look: rounded border, primary focus outline, grey when disabled. */
export const fieldClass =
  "w-full rounded-lg border border-gray-300 bg-white px-3 text-gray-900 outline-none transition " +
  "focus:border-[var(--kelvaro-primary)] focus:ring-1 focus:ring-[var(--kelvaro-primary)] " +
  "disabled:cursor-not-allowed disabled:bg-gray-100 disabled:text-gray-500 " +
  "dark:border-gray-600 dark:bg-gray-900 dark:text-gray-100 dark:disabled:bg-gray-800";

/**
 * What a text box holds when it is no Persian text: an identifier (`code`),
 * a phone number or an address is typed left to right in the Latin-digit
 * face, without the browser's spelling marks.
 */
export type InputKind = "text" | "code" | "phone" | "link";

const INPUT_MODE: Partial<Record<InputKind, ComponentProps<"input">["inputMode"]>> = { phone: "tel", link: "url" };

export interface FieldProps {
  label?: ReactNode;
  error?: ReactNode;
  hint?: ReactNode;
  className?: string;
  children?: ReactNode;
}

/**
 * The id of the label text of the field a box is drawn in. A box that draws
 * notes under itself (a refusal, a grouped reading, words) is named by it,
 * so its name stays the label while the notes, inside the same label
 * element, only describe it.
 */
const FieldLabel = createContext<string | undefined>(undefined);

/** The `aria-labelledby` of a box drawing notes inside a field: the field's label text, unless the box is named otherwise. */
export function useFieldLabelledBy(props: { "aria-label"?: string; "aria-labelledby"?: string }): string | undefined {
  const label = useContext(FieldLabel);
  return props["aria-labelledby"] ?? (props["aria-label"] === undefined ? label : undefined);
}

/** The text box and the field, their classes joined with `join`. */
export function fieldPieces(join: JoinClasses) {
  function Input({ kind = "text", className, ...rest }: { kind?: InputKind } & ComponentProps<"input">) {
    if (kind === "text") return <input className={join(fieldClass, "h-11", className)} {...rest} />;
    return (
      <input
        dir="ltr"
        spellCheck={false}
        inputMode={INPUT_MODE[kind]}
        className={join(fieldClass, "code-text h-11 text-left", className)}
        {...rest}
      />
    );
  }

  /**
   * A label holding the label text and the control, then the error in red or
   * else the hint in grey (outside the label, so the control's name is the label alone).
   * A control the kit's check of the form finds empty says "این فیلد را پر کنید" here.
   */
  function Field({ label, error, hint, className, children }: FieldProps) {
    // The kit's check of the form found this field empty (or refused by its rules): say so until it changes.
    const [failed, setFailed] = useState<string | null>(null);
    const box = useRef<HTMLDivElement>(null);
    useEffect(() => {
      // Filled since (typed, picked or set by the page): the line goes.
      if (failed === null || !box.current) return;
      const controls = Array.from(box.current.querySelectorAll("input, select, textarea"));
      if (controls.every((el) => validityText(el) === null)) setFailed(null);
    });
    const shown = error || failed;
    const labelId = useId();
    const labelled = label !== undefined && label !== null;
    return (
      <div
        ref={box}
        data-field=""
        className={join("flex flex-col gap-1 text-sm", className)}
        onInvalidCapture={(e) => setFailed(validityText(e.target))}
      >
        <label className="flex flex-col gap-1">
          {labelled && (
            <span id={labelId} className="font-medium text-gray-700 dark:text-gray-300">
              {label}
            </span>
          )}
          <FieldLabel.Provider value={labelled ? labelId : undefined}>{children}</FieldLabel.Provider>
        </label>
        {shown ? (
          <span className="text-xs text-red-600 dark:text-red-400">{shown}</span>
        ) : hint ? (
          <span className="text-xs text-gray-500 dark:text-gray-400">{hint}</span>
        ) : null}
      </div>
    );
  }

  return { Input, Field };
}

export interface CardProps {
  title?: ReactNode;
  actions?: ReactNode;
  className?: string;
  children?: ReactNode;
}

/** The card, its classes joined with `join`. */
export function cardPiece(join: JoinClasses) {
  /**
   * A rounded, bordered section; a header row shows the title and actions when given.
   * It is a part of the refusal scope around it: a box in the card that refuses what
   * was typed shuts the card's own actions, and the form around it (a dialog, an
   * editor) counts it too; the page does not (see `RefusalScope`).
   */
  return function Card({ title, actions, className, children }: CardProps) {
    const hasHeader = (title !== undefined && title !== null) || (actions !== undefined && actions !== null);
    return (
      <section
        className={join(
          "rounded-xl border border-gray-200 bg-[var(--kelvaro-surface,#fff)] p-4 dark:border-gray-700",
          className,
        )}
      >
        <RefusalScope part>
          {hasHeader && (
            <div className="mb-3 flex flex-wrap items-center justify-between gap-2">
              {title !== undefined && title !== null && <h2 className="font-bold">{title}</h2>}
              {actions !== undefined && actions !== null && <div className="flex flex-wrap items-center gap-2">{actions}</div>}
            </div>
          )}
          {children}
        </RefusalScope>
      </section>
    );
  };
}

/** The loading state around a given spinner. */
export function loadingPiece(Spinner: (props: { className?: string }) => ReactNode) {
  return function LoadingState({ label = "در حال بارگذاری…" }: { label?: ReactNode }) {
    return (
      <div className="flex items-center justify-center gap-2 py-10 text-gray-500 dark:text-gray-400">
        <Spinner />
        <span>{label}</span>
      </div>
    );
  };
}
