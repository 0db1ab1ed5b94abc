"use client";

import { useState, type ReactNode } from "react";
import { useSession } from "@/frame/session";
import { Button, readFileBase64, useBusyAction, usePreloadWhenIdle, useToast, type FileContent } from "@/frame/ui";
import { LazySettleAndPost, type SettlementWrite } from "@/shared/settlement";
import { formatMeasure, serviceRialOrZero, toPersianDigits } from "@/framework/value";
import type { ReminderAnswer } from "./api";

/** The kit's gate and the typed-number reader, here beside the other line helpers. */
export { LineGate } from "@/frame/ui";
export { typedNumberOr } from "@/framework/value";
/** The line pages' forms that settle money, in a module of their own: only the dialogs that use them load them. */
export { DepositForm, SettledForm, type FormSettlement } from "./lineForms";

/** A count or weight on the line pages: at most `maxDecimals` decimals, thousands grouped with "٬", Persian digits. */
export function lineMeasure(value: number | string | null | undefined, maxDecimals = 2): string {
  return formatMeasure(value, { maxDecimals, grouped: true });
}

/**
 * A signed rial amount from the wire; 0 when it is missing or no whole number.
 * The value kit's reader under the name the line helpers know it by.
 */
export const rialsOrZero: (value: string | null | undefined) => bigint = serviceRialOrZero;

/** The notice of a sale answered with its invoice number: "<head> — فاکتور N". */
export const invoiceNotice = (head: string) => (answer: unknown) =>
  `${head} — فاکتور ${toPersianDigits((answer as { invoiceNumber?: unknown } | null)?.invoiceNumber ?? "")}`;

/**
 * "لغو" of an order still open to cancelling (accessible label "لغو <number>"):
 * runs the order's named cancel write (`() => cancelJob(qc, job.id)`), which
 * marks stale what it changed.
 */
export function CancelOrderButton({ cancel: write, number }: { cancel: () => Promise<unknown>; number: string | number }) {
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const cancel = () =>
    run("cancel", async () => {
      await write();
      toast("لغو", "success");
    });
  return (
    <Button size="sm" variant="secondary" aria-label={`لغو ${toPersianDigits(number)}`} loading={busy !== null} onClick={() => void cancel()}>
      لغو
    </Button>
  );
}

/** How a page pays a person what the business owes them (wages, a share). */
export interface PayoutOptions<P> {
  /** What is owed, as the service sends it (whole rials). */
  owed: (payee: P) => string | null | undefined;
  title: (payee: P) => ReactNode;
  /** The payout's write, built by the resource's named function (its payment lines go under its member). */
  write: (payee: P) => SettlementWrite;
  success: string | ((answer: unknown) => string);
  /** Part of the amount may stay owed to the payee (a share paid in part). */
  allowCredit?: boolean;
}

/**
 * A payout from a list of payees: `button(p)` gives "تسویه" (labelled
 * "تسویه <name>") while something is owed and the user may pay out money;
 * it opens `dialog`, the settlement of the amount owed (in full unless
 * `allowCredit`), posting the payment lines under one key.
 */
export function usePayout<P extends { name: string }>(options: PayoutOptions<P>) {
  const { can } = useSession();
  const [paying, setPaying] = useState<P | null>(null);
  usePreloadWhenIdle(LazySettleAndPost);
  const button = (payee: P): ReactNode =>
    rialsOrZero(options.owed(payee)) > 0n && can("treasury.pay") ? (
      <Button size="sm" aria-label={`تسویه ${payee.name}`} onClick={() => setPaying(payee)}>
        تسویه
      </Button>
    ) : null;
  const write = paying ? options.write(paying) : null;
  const dialog = paying && write ? (
    <LazySettleAndPost
      key={write.path}
      open
      onClose={() => setPaying(null)}
      total={rialsOrZero(options.owed(paying))}
      allowCredit={options.allowCredit ?? false}
      title={options.title(paying)}
      write={write}
      success={options.success}
    />
  ) : null;
  return { button, dialog };
}

/**
 * The notice of a reminder run: "<sent> <words>" when the service found
 * anything to remind (`candidates` above 0), else "یادآور جدیدی لازم نیست",
 * whatever `sent` says.
 */
export function reminderNotice(answer: ReminderAnswer | null | undefined, sentWords: string): string {
  return (answer?.candidates ?? 0) > 0 ? `${toPersianDigits(answer?.sent ?? 0)} ${sentWords}` : "یادآور جدیدی لازم نیست";
}

/**
 * The header action that runs the service's reminders through the line's
 * named write (`() => remindVaccines(qc)`, sent at once, disabled while in
 * flight) and tells what came of it by `reminderNotice`.
 */
export function ReminderButton({
  remind: write,
  label,
  sentWords,
}: {
  remind: () => Promise<ReminderAnswer>;
  label: ReactNode;
  sentWords: string;
}) {
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const remind = () =>
    run("remind", async () => {
      const answer = await write();
      toast(reminderNotice(answer, sentWords), "success");
    });
  return (
    <Button variant="secondary" disabled={busy !== null} onClick={() => void remind()}>
      {label}
    </Button>
  );
}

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

/** A play timer's "h:mm" of whole elapsed minutes (hours not capped), Latin digits. */
export function playClockText(elapsedMs: number): string {
  const minutes = Math.max(0, Math.floor(elapsedMs / 60000));
  return `${Math.floor(minutes / 60)}:${String(minutes % 60).padStart(2, "0")}`;
}
