"use client";

import { Fragment, type ReactNode } from "react";
import { PARTS_SEPARATOR } from "@/framework/value";

/**
 * Parts joined as `joinParts` joins text ("، " between them), where a part may
 * be markup (a code through the code piece, a name through `Outside`); empty
 * parts (null, false, blank text) are dropped.
 */
export function JoinedParts({ parts }: { parts: readonly ReactNode[] }) {
  const kept = parts.filter((p) => !(typeof p === "string" && p.trim() === "") && p !== null && p !== undefined && p !== false);
  return (
    <>
      {kept.map((p, i) => (
        <Fragment key={i}>
          {i > 0 && PARTS_SEPARATOR}
          {p}
        </Fragment>
      ))}
    </>
  );
}
