"use client";

import { useEffect, useRef, useState } from "react";
import { z } from "zod";
import { apiRead, type AnswerSchema } from "@/frame/api";
import { rialText } from "@/framework/value/wire";
import type { InvoiceDraft, InvoicePreview } from "./draft";

/** POST /invoices/preview: one line per line sent, and the totals, all in rials. */
export const invoicePreviewSchema: AnswerSchema<InvoicePreview> = z
  .object({
    lines: z.array(z.object({ unitPrice: rialText, taxAmount: rialText, lineTotal: rialText }).passthrough()),
    subtotal: rialText,
    lineDiscount: rialText,
    taxTotal: rialText,
    chargesTotal: rialText,
    rounding: rialText,
    total: rialText,
  })
  .passthrough();

/** The wait after the last change before the service's preview is asked. */
export const PREVIEW_DEBOUNCE_MS = 250;

export interface PreviewState {
  /** The last preview applied, or null (none yet, cleared, or failed). */
  preview: InvoicePreview | null;
  /** True while the current draft's preview has not arrived. */
  pending: boolean;
  /** The failure of the current draft's preview, or null. */
  error: unknown;
}

/**
 * The service's preview of a draft, asked 250 ms after the last change. Only
 * the reply (or failure) of the preview started last is applied, so a slow
 * older reply never overwrites a newer one. A draft without lines or date
 * clears the preview and sends nothing.
 */
export function useInvoicePreview(draft: InvoiceDraft): PreviewState {
  const json = JSON.stringify(draft);
  const seq = useRef(0);
  const [state, setState] = useState<{ for: string; preview: InvoicePreview | null; error: unknown }>({ for: "", preview: null, error: null });
  const empty = draft.lines.length === 0 || !draft.date;

  useEffect(() => {
    if (empty) {
      seq.current++;
      setState({ for: json, preview: null, error: null });
      return;
    }
    const timer = setTimeout(() => {
      const mine = ++seq.current;
      apiRead(invoicePreviewSchema, "/invoices/preview", { method: "POST", body: JSON.parse(json) as InvoiceDraft }).then(
        (preview) => {
          if (mine === seq.current) setState({ for: json, preview, error: null });
        },
        (error: unknown) => {
          if (mine === seq.current) setState({ for: json, preview: null, error });
        },
      );
    }, PREVIEW_DEBOUNCE_MS);
    return () => clearTimeout(timer);
  }, [json, empty]);

  const current = state.for === json;
  return { preview: state.preview, pending: !empty && !current, error: current ? state.error : null };
}
