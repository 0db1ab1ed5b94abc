"use client";

import type { ReactNode } from "react";
import { ViewDialog } from "@/frame/ui";
import { CodeBlock } from "./CodeBlock";

export interface OneTimeSecretProps {
  title: string;
  /** The red line saying it is shown only this once. */
  warning: string;
  label: string;
  /** The secret; null closes the dialog. It lives only in the caller's state, never in storage. */
  secret: string | null;
  samples?: Record<string, string>;
  children?: ReactNode;
  onClose: () => void;
}

/** A secret the service made, shown once with a copy button; closed with "ذخیره کردم". */
export function OneTimeSecret({ title, warning, label, secret, samples, children, onClose }: OneTimeSecretProps) {
  return (
    <ViewDialog open={secret !== null} onClose={onClose} title={title} wide closeLabel="ذخیره کردم">
      <div className="space-y-3">
        <p className="font-semibold text-red-600">{warning}</p>
        <CodeBlock label={label} code={secret ?? ""} />
        {samples && <CodeBlock label={label} samples={samples} />}
        {children}
      </div>
    </ViewDialog>
  );
}
