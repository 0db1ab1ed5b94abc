"use client";

import { useState, type ReactNode } from "react";
import { Button, Dialog, readFileBase64, type FileContent } from "@/frame/ui";
import { SettleAndPost, type SettleAndPostProps } from "@/devices-pos/settlement";
import { formatMeasure, readTypedNumber, toPersianDigits, type NumberFieldRule } from "@/framework/value";

/** The kit's gate, here beside the other line helpers. */
export { LineGate } from "@/frame/ui";

/** The largest photo the line pages take: 3 MiB. */
export const PHOTO_MAX_BYTES = 3145728;

/** A chosen photo read for a JSON body; rejects with the notice to show (the caller keeps its earlier photo). */
export function readPhotoFile(file: Blob): Promise<FileContent> {
  return readFileBase64(file, {
    maxBytes: PHOTO_MAX_BYTES,
    tooBig: "حجم عکس باید کمتر از ۳ مگابایت باشد",
    failed: "خواندن عکس ناموفق بود",
  });
}

/** A count or weight on the line pages: at most `maxDecimals` decimals, thousands grouped with "٬", Persian digits. */
export function lineMeasure(value: number | string | null | undefined, maxDecimals = 2): string {
  return formatMeasure(value, { maxDecimals, grouped: true }).replace(/,/g, "٬");
}

/** A typed number as the service takes it: `blank` when left empty, undefined when it cannot be read. */
export function typedNumberOr<T>(text: string, rule: NumberFieldRule, blank: T): number | T | undefined {
  const r = readTypedNumber(text, rule);
  if (!r.ok) return undefined;
  return r.value === null ? blank : Number(r.text);
}

/** A signed rial amount from the wire; 0 when it is missing or no whole number. */
export function rialsOrZero(value: string | null | undefined): bigint {
  const text = String(value ?? "").trim();
  return /^-?\d+$/.test(text) ? BigInt(text) : 0n;
}

/** The notice of a sale answered with its invoice number: "<head> — فاکتور N". */
export const invoiceNotice = (head: string) => (answer: unknown) =>
  `${head} — فاکتور ${toPersianDigits((answer as { invoiceNumber?: unknown } | null)?.invoiceNumber ?? "")}`;

/** What the settlement of a form posts; the form closes on success and comes back on a failure. */
export type FormSettlement = Omit<SettleAndPostProps, "open" | "onClose" | "closeOnFailure" | "onDone">;

/**
 * A form whose action settles money: its button (enabled when `ready`) opens
 * the settlement for `settle`, which posts the form with its payment lines
 * under one key; a failure comes back to the form with its entries, a success
 * closes it. With `direct`, the button runs that instead (an action that takes
 * no money now).
 */
export function SettledForm({
  title,
  actionLabel,
  ready,
  settle,
  direct,
  busy = false,
  wide,
  onClose,
  children,
}: {
  title: ReactNode;
  actionLabel: ReactNode;
  ready: boolean;
  settle: FormSettlement | null;
  direct?: () => void;
  busy?: boolean;
  wide?: boolean;
  onClose: () => void;
  children: ReactNode;
}) {
  const [settling, setSettling] = useState(false);
  const act = () => {
    if (!ready || busy) return;
    if (direct) direct();
    else if (settle) setSettling(true);
  };
  return (
    <>
      <Dialog
        open={!settling}
        onClose={onClose}
        title={title}
        wide={wide}
        onEnter={act}
        footer={
          <>
            <Button variant="secondary" onClick={onClose}>
              انصراف
            </Button>
            <Button data-main-action disabled={!ready} loading={busy} onClick={act}>
              {actionLabel}
            </Button>
          </>
        }
      >
        {children}
      </Dialog>
      {ready && settle && <SettleAndPost {...settle} open={settling} onClose={() => setSettling(false)} closeOnFailure onDone={onClose} />}
    </>
  );
}
