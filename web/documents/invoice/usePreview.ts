"use client";

import { useEffect, useRef, useState } from "react";
import { z } from "zod";
import { apiRead, type AnswerSchema } from "@/frame/api";
import { rialText } from "@/framework/value/wire";
import { buildDraft, hasLines, sameDraft, type EditorState, type InvoicePreview } from "./draft";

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

interface Shown {
  /** The editor's state the preview (or failure) stands for. */
  for: EditorState | null;
  /** The draft that was asked, as sent; "" when nothing was. */
  json: string;
  preview: InvoicePreview | null;
  error: unknown;
  /** The number of the request that brought it; 0 when none did. */
  seq?: number;
}

/**
 * The service's preview of the editor's draft, asked 250 ms after the last
 * change. The draft is built and written out only then, not on every key; a
 * change that comes back to the draft already previewed asks nothing. Only
 * the reply (or failure) of the preview started last is applied, so a slow
 * older reply never overwrites a newer one. A draft without lines or date
 * clears the preview and sends nothing.
 */
export function useInvoicePreview(state: EditorState): PreviewState {
  const seq = useRef(0);
  const [shown, setShown] = useState<Shown>({ for: null, json: "", preview: null, error: null });
  const empty = !state.date || !hasLines(state);
  // Read by the wait's end: the latest shown preview, without restarting the wait.
  const latest = useRef(shown);
  latest.current = shown;
  // The state the wait is for: kept while edits leave the draft as it was
  // (a row not sent), so they neither restart the wait nor ask again.
  const asked = useRef(state);
  if (!sameDraft(asked.current, state)) asked.current = state;
  const draftState = asked.current;

  useEffect(() => {
    const state = draftState;
    if (empty) {
      seq.current++;
      setShown({ for: state, json: "", preview: null, error: null });
      return;
    }
    const timer = setTimeout(() => {
      const draft = buildDraft(state);
      const json = JSON.stringify(draft);
      const last = latest.current;
      if (json === last.json && last.preview !== null && last.error === null && seq.current === last.seq) {
        setShown({ ...last, for: state });
        return;
      }
      const mine = ++seq.current;
      apiRead(invoicePreviewSchema, "/invoices/preview", { method: "POST", body: draft }).then(
        (preview) => {
          if (mine === seq.current) setShown({ for: state, json, preview, error: null, seq: mine });
        },
        (error: unknown) => {
          if (mine === seq.current) setShown({ for: state, json, preview: null, error, seq: mine });
        },
      );
    }, PREVIEW_DEBOUNCE_MS);
    return () => clearTimeout(timer);
  }, [draftState, empty]);

  const current = shown.for !== null && sameDraft(shown.for, state);
  return { preview: shown.preview, pending: !empty && !current, error: current ? shown.error : null };
}
