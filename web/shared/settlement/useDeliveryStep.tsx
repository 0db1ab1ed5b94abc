"use client";

import { useCallback, useRef, useState, type ReactElement } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { useToast, type DeliveryTarget as StepTarget, useBusyAction, usePreloadWhenIdle } from "@/frame/ui";
import { toPersianDigits, type RialAmount } from "@/framework/value";
import { LazySettleAndPost } from "./LazySettlementDialog";
import { sendKeyed, useMoneySubmission } from "./useMoneySubmission";
import { settleWrite, unsettledRequest, type SettlementWrite } from "./write";

/** One step of an order toward its target status, its write built by the order's named function. */
export type DeliveryTarget = StepTarget<SettlementWrite>;

export interface DeliveryStep {
  /** Settles `remaining` first (credit allowed) when above 0 or when the target asks to confirm, else posts at once. */
  start(target: DeliveryTarget): void;
  /** True while a step posted at once runs. */
  busy: boolean;
  /** The settlement dialog, to render in the page. */
  dialog: ReactElement | null;
}

/**
 * The notice of a step: "تحویل شد — فاکتور N" (or the page's own words
 * before N) when the answer carries an invoice, else the target's label.
 */
export function deliveryNotice(answer: unknown, label: string, invoicePrefix = "تحویل شد — فاکتور "): string {
  const invoice = (answer as { invoice?: { number?: unknown } | null } | null | undefined)?.invoice;
  if (invoice && invoice.number !== undefined && invoice.number !== null) {
    return invoicePrefix + toPersianDigits(invoice.number);
  }
  return label;
}

function amountOf(value: RialAmount | string | null | undefined): bigint {
  if (value === null || value === undefined || value === "") return 0n;
  try {
    return typeof value === "bigint" ? value : BigInt(value);
  } catch {
    return 0n;
  }
}

/** What the settlement asks for: what is left, never below 0 (a deposit above the price leaves nothing to pay). */
const settledTotal = (value: RialAmount | string | null | undefined) => {
  const left = amountOf(value);
  return left > 0n ? left : 0n;
};

/**
 * The delivery of an order that was partly paid: what is left is settled in
 * the settlement dialog, credit allowed, and posted with the step under its
 * write's member; nothing left posts the step's write at once as it stands,
 * unless the target asks for the settlement anyway (`confirmNothingLeft`:
 * it opens for 0, and the user confirms the delivery there).
 * The step issues the invoice, so it carries a key either way. What goes
 * stale is the write's own.
 */
export function useDeliveryStep(options: { onDone?: (answer: unknown) => void } = {}): DeliveryStep {
  const toast = useToast();
  const queryClient = useQueryClient();
  const submission = useMoneySubmission();
  const [target, setTarget] = useState<DeliveryTarget | null>(null);
  const [open, setOpen] = useState(false);
  const { busy: running, run } = useBusyAction();
  const busy = running !== null;
  const latest = useRef(options);
  latest.current = options;
  usePreloadWhenIdle(LazySettleAndPost);

  const start = useCallback(
    (next: DeliveryTarget) => {
      if (next.confirmNothingLeft || amountOf(next.remaining) > 0n) {
        setTarget(next);
        setOpen(true);
        return;
      }
      void run("deliver", async () => {
        const answer = await submission.attempt(unsettledRequest(next.write), sendKeyed);
        toast(deliveryNotice(answer, next.label, next.invoicePrefix), "success");
        await settleWrite(queryClient, next.write);
        latest.current.onDone?.(answer);
      });
    },
    [submission, toast, queryClient, run],
  );

  const dialog =
    target === null ? null : (
      <LazySettleAndPost
        open={open}
        onClose={() => setOpen(false)}
        total={settledTotal(target.remaining)}
        allowCredit
        title={target.title}
        write={target.write}
        success={(answer) => deliveryNotice(answer, target.label, target.invoicePrefix)}
        onDone={(answer) => latest.current.onDone?.(answer)}
      />
    );

  return { start, busy, dialog };
}
