"use client";

import { useCallback, useEffect, useRef, useState, type ComponentProps } from "react";
import { RefusalScope } from "./refusals";

/*
 * The kit checks a form's fields itself, in Persian: every form it draws is
 * `noValidate`, so the browser never shows its own bubble ("Please fill out
 * this field", in the language of the operating system). A field left empty
 * says so under itself (`Field`), or under the form when it has no field of
 * its own (`Form`), and the focus goes to it.
 */

/** Under a required field left empty. */
export const REQUIRED_TEXT = "این فیلد را پر کنید";
/** Under a field whose value the browser's rules refuse (a pattern, a range). */
export const INVALID_TEXT = "مقدار این فیلد نادرست است";

type Control = HTMLInputElement | HTMLSelectElement | HTMLTextAreaElement;

function isControl(el: unknown): el is Control {
  return el instanceof HTMLInputElement || el instanceof HTMLSelectElement || el instanceof HTMLTextAreaElement;
}

/**
 * What the kit says under a control that failed the check, or null when the
 * control says it itself (a number, money or date box that refuses what was
 * typed shows its own line).
 */
export function validityText(el: EventTarget | null): string | null {
  if (!isControl(el) || el.validity.valid || el.validity.customError) return null;
  return el.validity.valueMissing ? REQUIRED_TEXT : INVALID_TEXT;
}

/** The control's name as the user reads it: its label, its aria-label or its placeholder. */
function controlName(el: Control): string {
  const labelled = el.labels?.[0]?.textContent?.trim();
  return el.getAttribute("aria-label")?.trim() || labelled || ("placeholder" in el ? el.placeholder.trim() : "") || "";
}

/**
 * Checks the fields of `form` as the browser would, without its bubble: each
 * field that fails says why (see `Field` and `Form`), the focus goes to the
 * first one, and the answer is whether the form may be sent.
 */
export function checkForm(form: HTMLFormElement): boolean {
  if (form.checkValidity()) return true;
  const first = Array.from(form.elements).find((el) => isControl(el) && el.willValidate && !el.validity.valid);
  if (first instanceof HTMLElement) first.focus();
  return false;
}

/** The first failed control of `form` drawn outside a `Field`, in words that name it; null when there is none. */
function looseText(form: HTMLFormElement): string | null {
  for (const el of Array.from(form.elements)) {
    if (!isControl(el) || !el.willValidate || el.validity.valid) continue;
    if (el.closest("[data-field]")) continue;
    const text = validityText(el);
    if (text === null) return null;
    const name = controlName(el);
    if (name === "") return text;
    return el.validity.valueMissing ? `«${name}» را پر کنید` : `«${name}» نادرست است`;
  }
  return null;
}

/**
 * A form of the kit: `noValidate`, checked by `checkForm` before `onSubmit`
 * runs (which it never does with a field that fails); the browser's own
 * sending is always stopped. A failed control outside a `Field` is named on
 * a line at the end of the form. The form is a part of the refusal scope
 * around it: a box in it that refuses what was typed shuts the form's own
 * actions, and a dialog or editor around it counts it too (see `RefusalScope`).
 */
export function Form({ ref, onSubmit, onInvalidCapture, children, ...rest }: ComponentProps<"form">) {
  const [loose, setLoose] = useState<string | null>(null);
  const own = useRef<HTMLFormElement | null>(null);
  useEffect(() => {
    // Filled since: the line names the next field that still fails, or goes.
    if (loose === null || !own.current) return;
    const now = looseText(own.current);
    if (now !== loose) setLoose(now);
  });
  const setRef = useCallback(
    (el: HTMLFormElement | null) => {
      own.current = el;
      if (typeof ref === "function") ref(el);
      else if (ref) ref.current = el;
    },
    [ref],
  );
  return (
    <form
      {...rest}
      ref={setRef}
      noValidate
      onInvalidCapture={(e) => {
        setLoose(looseText(e.currentTarget));
        onInvalidCapture?.(e);
      }}
      onSubmit={(e) => {
        e.preventDefault();
        if (!checkForm(e.currentTarget)) return;
        setLoose(null);
        onSubmit?.(e);
      }}
    >
      <RefusalScope part>{children}</RefusalScope>
      {loose !== null && (
        <p role="alert" className="col-span-full basis-full text-xs text-red-600 dark:text-red-400">
          {loose}
        </p>
      )}
    </form>
  );
}
