"use client";

import { useCallback, useEffect, useRef, useState, type ComponentProps } from "react";

/**
 * Whether the box overflows, and a ref to give it: a box whose content runs
 * past its edges is scrolled by the keyboard only when it can take the
 * focus, so it takes a Tab stop while, and only while, it overflows.
 */
export function useKeyboardScroll<T extends HTMLElement>(): { ref: (el: T | null) => void; overflows: boolean } {
  const [overflows, setOverflows] = useState(false);
  const observer = useRef<ResizeObserver | null>(null);
  const ref = useCallback((el: T | null) => {
    observer.current?.disconnect();
    observer.current = null;
    if (!el) return;
    const measure = () => setOverflows(el.scrollWidth > el.clientWidth + 1 || el.scrollHeight > el.clientHeight + 1);
    measure();
    if (typeof ResizeObserver === "undefined") return;
    observer.current = new ResizeObserver(measure);
    observer.current.observe(el);
    for (const child of Array.from(el.children)) observer.current.observe(child);
  }, []);
  useEffect(() => () => observer.current?.disconnect(), []);
  return { ref, overflows };
}

/**
 * A box that scrolls its content (a wide table, a long code sample): while
 * the content overflows it takes the keyboard (a Tab stop, then the arrow
 * keys scroll it) and, given a `label`, is announced as a region by that
 * name.
 */
export function ScrollBox({ label, children, ...rest }: { label?: string } & Omit<ComponentProps<"div">, "ref" | "tabIndex">) {
  const { ref, overflows } = useKeyboardScroll<HTMLDivElement>();
  return (
    <div ref={ref} {...(label ? { role: "region", "aria-label": label } : {})} tabIndex={overflows ? 0 : undefined} {...rest}>
      {children}
    </div>
  );
}
