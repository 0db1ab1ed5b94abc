"use client";

import { createContext, useContext } from "react";

export type ToastTone = "success" | "error" | "info";

export type ToastFn = (message: string, tone?: ToastTone) => void;

/** The notice function `ToastProvider` hands down; apart from it, so a page that only shows notices stays light. */
export const ToastContext = createContext<ToastFn | null>(null);
const noop: ToastFn = () => {};

/** The notice function: a message and a tone ("info" by default). Outside a provider it does nothing. */
export function useToast(): ToastFn {
  return useContext(ToastContext) ?? noop;
}
