"use client";

import { useEffect, useState } from "react";
import { Button, copyToClipboard, useKeyboardScroll, useToast, cn } from "@/frame/ui";

/** How long the check mark replaces the copy icon after a successful copy. */
export const COPIED_MS = 1500;

export interface CodeBlockProps {
  label: string;
  /** One text, or several tabbed samples (the first shown at start). */
  code?: string;
  samples?: Record<string, string>;
}

/** A key or code, left to right and monospace, with a copy button. */
export function CodeBlock({ label, code, samples }: CodeBlockProps) {
  const tabs = samples ? Object.keys(samples) : [];
  const [tab, setTab] = useState(tabs[0] ?? "");
  const [copied, setCopied] = useState(false);
  const toast = useToast();
  const scroll = useKeyboardScroll<HTMLPreElement>();
  const text = samples ? (samples[tab] ?? "") : (code ?? "");

  useEffect(() => {
    if (!copied) return;
    const timer = setTimeout(() => setCopied(false), COPIED_MS);
    return () => clearTimeout(timer);
  }, [copied]);

  const copy = async () => {
    if (await copyToClipboard(text)) {
      toast("کپی شد", "success");
      setCopied(true);
    } else {
      toast("کپی خودکار ممکن نشد؛ متن را انتخاب و کپی کنید", "error");
    }
  };
  return (
    <div className="overflow-hidden rounded-lg border border-gray-200 dark:border-gray-700">
      <div className="flex items-center justify-between gap-2 bg-gray-100 px-2 py-1 text-sm dark:bg-gray-800">
        {samples ? (
          <div role="tablist" className="flex gap-1">
            {tabs.map((name) => (
              <button key={name} type="button" role="tab" aria-selected={tab === name} className={cn("rounded px-2 py-0.5", tab === name && "bg-white font-semibold dark:bg-gray-900")} onClick={() => setTab(name)}>
                {name}
              </button>
            ))}
          </div>
        ) : (
          <span className="font-medium">{label}</span>
        )}
        <Button size="sm" variant="ghost" aria-label="کپی" onClick={() => void copy()}>
          {copied ? "✓" : "⧉"}
        </Button>
      </div>
      <pre ref={scroll.ref} tabIndex={scroll.overflows ? 0 : undefined} aria-label={scroll.overflows ? (samples ? tab : label) : undefined} dir="ltr" className="max-h-80 overflow-auto whitespace-pre p-3 text-start font-mono text-xs">
        <code>{text}</code>
      </pre>
    </div>
  );
}
