"use client";

import { PUBLIC_ADDRESS_MISSING } from "@/frame/platform";
import { Code } from "./Code";

/**
 * A link the business gives its customers (built by `publicUrl`), drawn as an
 * address; where there is none to give (the program's window without the
 * public address set) the line says so instead of showing one that cannot open.
 */
export function PublicLink({ url, className }: { url: string | null; className?: string }) {
  if (url === null) return <span className="text-amber-700 dark:text-amber-400">{PUBLIC_ADDRESS_MISSING}</span>;
  return (
    <Code kind="link" className={className}>
      {url}
    </Code>
  );
}
