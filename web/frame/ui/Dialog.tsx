"use client";

import { useEffect, useId, useRef, type ReactNode } from "react";
import { X } from "lucide-react";
import { cn } from "./cn";

export interface DialogProps {
  open: boolean;
  onClose: () => void;
  title?: ReactNode;
  children?: ReactNode;
  /** Actions under a divider, gathered at the end of the line. */
  footer?: ReactNode;
  wide?: boolean;
}

/**
 * A native modal dialog. The owner keeps `open` and sets it to false in
 * `onClose`; the close button, Escape and the browser's own closing all end in
 * `onClose` and leave the decision to the owner. The body is mounted only while
 * open, so every opening starts from fresh inputs.
 */
export function Dialog({ open, onClose, title, children, footer, wide = false }: DialogProps) {
  const ref = useRef<HTMLDialogElement>(null);
  const onCloseRef = useRef(onClose);
  onCloseRef.current = onClose;
  const openRef = useRef(open);
  openRef.current = open;
  const titleId = useId();

  useEffect(() => {
    const el = ref.current;
    if (!el) return;
    if (open) {
      if (!el.open) {
        if (typeof el.showModal === "function") el.showModal();
        else el.setAttribute("open", "");
      }
    } else if (el.open || el.hasAttribute("open")) {
      if (typeof el.close === "function") el.close();
      else el.removeAttribute("open");
    }
  }, [open]);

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
        }
      }}
      className={cn(
        "m-auto w-[calc(100vw-2rem)] rounded-xl border border-gray-200 bg-white p-0 text-gray-900 shadow-xl",
        "backdrop:bg-black/50 print:hidden dark:border-gray-700 dark:bg-gray-900 dark:text-gray-100",
        wide ? "max-w-[56rem]" : "max-w-[32rem]",
      )}
    >
      {open && (
        <div className="flex flex-col">
          <div className="flex items-center justify-between gap-3 border-b border-gray-200 px-4 py-3 dark:border-gray-700">
            <h2 id={titleId} className="font-bold">
              {title}
            </h2>
            <button
              type="button"
              aria-label="بستن"
              onClick={() => onCloseRef.current()}
              className="rounded p-1 text-gray-500 hover:bg-gray-100 dark:hover:bg-gray-800"
            >
              <X className="h-5 w-5" aria-hidden />
            </button>
          </div>
          <div className="max-h-[70vh] overflow-y-auto px-4 py-4">{children}</div>
          {footer !== undefined && footer !== null && (
            <div className="flex flex-wrap items-center justify-end gap-2 border-t border-gray-200 px-4 py-3 dark:border-gray-700">
              {footer}
            </div>
          )}
        </div>
      )}
    </dialog>
  );
}
