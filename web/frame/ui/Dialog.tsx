"use client";

import { useEffect, useId, useLayoutEffect, useRef, type ReactNode } from "react";
import { X } from "lucide-react";
import { cn } from "./cn";
import { RefusalNotice, RefusalScope, useRefusalScope, type Refusals } from "./refusals";

export interface DialogProps {
  open: boolean;
  onClose: () => void;
  title?: ReactNode;
  children?: ReactNode;
  /** Actions under a divider, gathered at the end of the line. */
  footer?: ReactNode;
  wide?: boolean;
  /**
   * The dialog's main action, done by Enter in one of its single-line fields
   * (never in a multi-line one, nor when the field used Enter itself, as an
   * open pick list does). Check there that the action is enabled. Left out,
   * Enter presses the enabled button marked `data-main-action`; null, Enter
   * does nothing.
   */
  onEnter?: (() => void) | null;
  /** A dialog that shows one view after another: a new key is a new view, which takes the focus as on opening. */
  focusKey?: string;
  /** The refusal scope of the body, when the owner reads it too (`FormDialog`); else the dialog holds its own. */
  refusals?: Refusals;
}

/** Fields the focus opens on; the first one with `data-autofocus` goes first. */
const FIELD = "input:not([type=hidden]):not(:disabled), select:not(:disabled), textarea:not(:disabled)";
/** What else in a body can take the focus: a button, a link, a control made focusable. */
const CONTROL = "button:not(:disabled), a[href], [tabindex]:not([tabindex='-1'])";
/** Input types where Enter means nothing else. */
const NOT_SINGLE_LINE = new Set(["button", "submit", "reset", "checkbox", "radio", "file", "image", "color", "range"]);

function isSingleLineField(el: EventTarget): boolean {
  if (el instanceof HTMLSelectElement) return true;
  return el instanceof HTMLInputElement && !NOT_SINGLE_LINE.has(el.type);
}

/** The field marked `data-autofocus` (itself, or the first field inside a marked wrapper), else the body's first field. */
function firstField(dialog: HTMLElement): HTMLElement | null {
  const marked = dialog.querySelector<HTMLElement>("[data-autofocus]:not(:disabled)");
  const inMarked = marked && (marked.matches(FIELD) ? marked : marked.querySelector<HTMLElement>(FIELD));
  return inMarked ?? dialog.querySelector<HTMLElement>(`[data-dialog-body] :is(${FIELD})`);
}

/** The first field of the body, or else the enabled main action (`data-main-action`), or else the body's first control. */
function initialFocus(dialog: HTMLElement): HTMLElement | null {
  return (
    firstField(dialog) ??
    dialog.querySelector<HTMLElement>("[data-main-action]:not(:disabled)") ??
    dialog.querySelector<HTMLElement>(`[data-dialog-body] :is(${CONTROL})`)
  );
}

/** Opens the dialog as a modal, where the engine can. */
function showDialog(el: HTMLDialogElement): void {
  if (el.open) return;
  if (typeof el.showModal === "function") el.showModal();
  else el.setAttribute("open", "");
}

/** The enabled main action, pressed by Enter when the owner names no `onEnter`. */
function pressMainAction(dialog: HTMLElement): void {
  dialog.querySelector<HTMLButtonElement>("button[data-main-action]:not(:disabled)")?.click();
}

/**
 * Keeps the focus of an open dialog on its fields as its body changes: a body
 * still loading when the dialog opened gives its first field the focus when it
 * comes (while the focus is still where the opening put it), and a focused box
 * that goes away or is shut hands the focus to the first field rather than
 * dropping it out of the dialog. Returns the stop.
 */
function keepFocusInside(dialog: HTMLElement): () => void {
  let placed = document.activeElement;
  let awaitingField = firstField(dialog) === null;
  let last: Element | null = dialog.contains(placed) ? placed : null;
  const onFocusIn = (e: FocusEvent) => {
    last = e.target as Element;
    if (last !== placed) awaitingField = false;
  };
  const move = (target: HTMLElement | null) => {
    if (!target) return;
    placed = target;
    target.focus();
  };
  const observer = new MutationObserver(() => {
    const now = document.activeElement;
    const nowhere = now === null || now === document.body || now === dialog;
    const gone = last !== null && (!last.isConnected || (last as HTMLButtonElement).disabled === true);
    if (gone && (nowhere || now === last)) {
      last = null;
      awaitingField = false;
      move(initialFocus(dialog));
    } else if (awaitingField && (nowhere || now === placed)) {
      const field = firstField(dialog);
      if (field) {
        awaitingField = false;
        move(field);
      }
    }
  });
  observer.observe(dialog, { childList: true, subtree: true, attributes: true, attributeFilter: ["disabled"] });
  dialog.addEventListener("focusin", onFocusIn);
  return () => {
    observer.disconnect();
    dialog.removeEventListener("focusin", onFocusIn);
  };
}

/**
 * A native modal dialog. The owner keeps `open` and sets it to false in
 * `onClose`; the close button, Escape and the browser's own closing all end in
 * `onClose` and leave the decision to the owner. The body is mounted only while
 * open, so every opening starts from fresh inputs.
 *
 * It opens with the focus on the field marked `data-autofocus`, else on the
 * body's first field, else on the enabled button marked `data-main-action`,
 * else on the body's first button (the close button only when there is none
 * of these; a body still loading gives its
 * first field the focus when it comes); Enter in a field does `onEnter`, or
 * presses the enabled `data-main-action` button; on closing (or unmounting)
 * the focus goes back to what held it before, when nothing else has taken it
 * since.
 *
 * The dialog is a refusal scope: while one of its boxes refuses what was
 * typed, Enter does nothing but show why, the main action (`data-main-action`)
 * is shut and the footer says "مقدار نامعتبر را اصلاح کنید".
 */
export function Dialog({ open, onClose, title, children, footer, wide = false, onEnter, focusKey, refusals }: DialogProps) {
  const own = useRefusalScope();
  const scope = refusals ?? own;
  const ref = useRef<HTMLDialogElement>(null);
  const onCloseRef = useRef(onClose);
  onCloseRef.current = onClose;
  const openRef = useRef(open);
  openRef.current = open;
  const onEnterRef = useRef(onEnter);
  onEnterRef.current = onEnter;
  // What held the focus when the dialog opened, read before the body mounts
  // (a field of the body may take the focus as it mounts).
  const openerRef = useRef<HTMLElement | null | undefined>(undefined);
  if (open && openerRef.current === undefined && typeof document !== "undefined") {
    const active = document.activeElement;
    openerRef.current = active instanceof HTMLElement && !ref.current?.contains(active) ? active : null;
  }
  const titleId = useId();

  // Shown in the commit that mounts the body, before the browser paints, so
  // that nothing sees the body inside a dialog that is still shut. The focus
  // waits for the body's own effects (below).
  useLayoutEffect(() => {
    const el = ref.current;
    if (el && open) showDialog(el);
  }, [open]);

  useEffect(() => {
    const el = ref.current;
    if (!el || !open) return;
    const opener = openerRef.current ?? null;
    showDialog(el);
    initialFocus(el)?.focus();
    const stopKeeping = keepFocusInside(el);
    return () => {
      stopKeeping();
      if (el.open || el.hasAttribute("open")) {
        if (typeof el.close === "function") el.close();
        else el.removeAttribute("open");
      }
      // Back to the opener, unless the owner has already put the focus somewhere.
      const now = document.activeElement;
      const lost = now === null || now === document.body || el.contains(now);
      if (lost && opener?.isConnected) opener.focus();
      openerRef.current = undefined;
    };
  }, [open]);

  const focusedKey = useRef(focusKey);
  useEffect(() => {
    const el = ref.current;
    if (!el || !open || focusedKey.current === focusKey) return;
    focusedKey.current = focusKey;
    initialFocus(el)?.focus();
  }, [open, focusKey]);

  useEffect(() => {
    const el = ref.current;
    if (!el) return;
    // Escape first raises "cancel": keep the dialog and ask the owner instead.
    const onCancel = (e: Event) => {
      e.preventDefault();
      onCloseRef.current();
    };
    // Closed by the browser while the owner still holds it open.
    const onNativeClose = () => {
      if (openRef.current) onCloseRef.current();
    };
    el.addEventListener("cancel", onCancel);
    el.addEventListener("close", onNativeClose);
    return () => {
      el.removeEventListener("cancel", onCancel);
      el.removeEventListener("close", onNativeClose);
    };
  }, []);

  return (
    <dialog
      ref={ref}
      aria-labelledby={title !== undefined && title !== null ? titleId : undefined}
      onKeyDown={(e) => {
        if (e.key === "Escape" && !e.isDefaultPrevented()) {
          e.preventDefault();
          onCloseRef.current();
        } else if (
          e.key === "Enter" &&
          onEnterRef.current !== null &&
          !e.isDefaultPrevented() &&
          !e.nativeEvent.isComposing &&
          !(e.shiftKey || e.ctrlKey || e.altKey || e.metaKey) &&
          isSingleLineField(e.target)
        ) {
          e.preventDefault();
          const dialog = e.currentTarget;
          const enter = onEnterRef.current ?? (() => pressMainAction(dialog));
          scope.guard(() => enter())();
        }
      }}
      className={cn(
        "m-auto w-[calc(100vw-2rem)] rounded-xl border border-gray-200 bg-white p-0 text-gray-900 shadow-xl",
        "backdrop:bg-black/50 print:hidden dark:border-gray-700 dark:bg-gray-900 dark:text-gray-100",
        wide ? "max-w-[56rem]" : "max-w-[32rem]",
      )}
    >
      {open && (
        <RefusalScope scope={scope}>
          <div className="flex flex-col">
            <div className="flex items-center justify-between gap-3 border-b border-gray-200 px-4 py-3 dark:border-gray-700">
              <h2 id={titleId} className="font-bold">
                {title}
              </h2>
              <button
                type="button"
                aria-label="بستن"
                onClick={() => onCloseRef.current()}
                className="rounded p-1 text-gray-500 dark:text-gray-400 hover:bg-gray-100 dark:hover:bg-gray-800"
              >
                <X className="h-5 w-5" aria-hidden />
              </button>
            </div>
            <div data-dialog-body className="max-h-[70vh] overflow-y-auto px-4 py-4">
              {children}
            </div>
            {footer !== undefined && footer !== null && (
              <div className="flex flex-wrap items-center justify-end gap-2 border-t border-gray-200 px-4 py-3 dark:border-gray-700">
                <RefusalNotice className="me-auto" />
                {footer}
              </div>
            )}
          </div>
        </RefusalScope>
      )}
    </dialog>
  );
}
