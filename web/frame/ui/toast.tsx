"use client";

import { createContext, useCallback, useContext, useEffect, useRef, useState, type ReactNode } from "react";

export type ToastTone = "success" | "error" | "info";

export interface Toast {
  id: number;
  tone: ToastTone;
  /** Text, or markup when the notice names a code (drawn through `Code`). */
  message: ReactNode;
}

export type ToastFn = (message: ReactNode, tone?: ToastTone) => void;

/** How long a notice stays, from the moment it appeared. */
export const TOAST_MS = 4500;

const ToastContext = createContext<ToastFn | null>(null);
const noop: ToastFn = () => {};

const TONE_CLASS: Record<ToastTone, string> = {
  success: "bg-green-600 text-white",
  error: "bg-red-600 text-white",
  info: "bg-gray-800 text-white",
};

/** Holds the transient notices of the application; wraps every page. */
export function ToastProvider({ children }: { children: ReactNode }) {
  const [toasts, setToasts] = useState<Toast[]>([]);
  const nextId = useRef(1);
  const timers = useRef(new Set<ReturnType<typeof setTimeout>>());

  useEffect(() => {
    const pending = timers.current;
    return () => {
      pending.forEach(clearTimeout);
      pending.clear();
    };
  }, []);

  const show = useCallback<ToastFn>((message, tone = "info") => {
    const id = nextId.current++;
    setToasts((list) => [...list, { id, tone, message }]);
    const timer = setTimeout(() => {
      timers.current.delete(timer);
      setToasts((list) => list.filter((t) => t.id !== id));
    }, TOAST_MS);
    timers.current.add(timer);
  }, []);

  return (
    <ToastContext.Provider value={show}>
      {children}
      <div
        aria-live="polite"
        className="pointer-events-none fixed inset-x-0 bottom-20 z-[60] flex flex-col items-center gap-2 px-4 md:bottom-6 print:hidden"
      >
        {toasts.map((t) => (
          <div
            key={t.id}
            data-tone={t.tone}
            // Plain classes without conflicts: the notices load with every page, the class merger does not.
            className={`pointer-events-auto max-w-md rounded-lg px-4 py-2 text-sm shadow-lg ${TONE_CLASS[t.tone]}`}
          >
            {t.message}
          </div>
        ))}
      </div>
    </ToastContext.Provider>
  );
}

/** The notice function: a message and a tone ("info" by default). Outside a provider it does nothing. */
export function useToast(): ToastFn {
  return useContext(ToastContext) ?? noop;
}
