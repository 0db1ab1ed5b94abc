"use client";

import { useEffect, useRef } from "react";

export interface Hotkey {
  key: string;
  ctrl: boolean;
  alt: boolean;
  shift: boolean;
}

/** Reads a combination such as "Ctrl+K", "Alt+N", "F9" or "Escape". */
export function parseHotkey(combo: string): Hotkey {
  const parts = combo.toLowerCase().split("+");
  const key = parts[parts.length - 1];
  const mods = parts.slice(0, -1);
  return { key, ctrl: mods.includes("ctrl"), alt: mods.includes("alt"), shift: mods.includes("shift") };
}

/**
 * Whether a key press is the combination: its key name, or its physical key
 * ("KeyK", so Ctrl+K works with a Persian layout), or its code equals the key,
 * and Ctrl-or-Command, Alt and Shift are exactly as required.
 */
export function matchesHotkey(e: Pick<KeyboardEvent, "key" | "code" | "ctrlKey" | "metaKey" | "altKey" | "shiftKey">, hk: Hotkey): boolean {
  const key = (e.key ?? "").toLowerCase();
  const code = (e.code ?? "").toLowerCase();
  const keyMatch = key === hk.key || code === "key" + hk.key || code === hk.key;
  if (!keyMatch) return false;
  return (e.ctrlKey || e.metaKey) === hk.ctrl && e.altKey === hk.alt && e.shiftKey === hk.shift;
}

/**
 * While enabled, a matching key press anywhere in the window is kept from its
 * default and calls the latest handler. A press whose default was already
 * prevented was taken by what has the focus (Escape closing a search box or a
 * dialog) and is left alone.
 */
export function useHotkey(combo: string, handler: (event: KeyboardEvent) => void, enabled = true): void {
  const handlerRef = useRef(handler);
  handlerRef.current = handler;

  useEffect(() => {
    if (!enabled) return;
    const hk = parseHotkey(combo);
    const onKey = (e: KeyboardEvent) => {
      if (e.defaultPrevented || !matchesHotkey(e, hk)) return;
      e.preventDefault();
      handlerRef.current(e);
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [combo, enabled]);
}
