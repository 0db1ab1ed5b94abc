"use client";

/**
 * The submission of a settlement, as every page that takes or pays money runs it.
 *
 * One attempt: busy on, the request sent with its key (see
 * `useMoneySubmission`: the same request keeps its key, a different one gets
 * a new key), then either the success notice and `onDone` (close the dialogs,
 * refresh the lists), or the error's notice with the form kept for a retry,
 * and `onFailed` where the page steps back from the settlement; busy off. A
 * confirm pressed while an attempt runs does nothing.
 *
 * The page describes the request; this hook puts the key into its body and
 * sends it, so no page can send a key with a body it was not made for. A
 * request that needs a step of its own first (a new document saved for the
 * id its path names) is given as a promise: the step runs within the
 * attempt, and the request it gives is the one the key is bound to.
 *
 * Usage:
 *
 *   const payment = useSettlementSubmit({
 *     request: (invoice: Invoice, lines: PaymentLine[]) => ({
 *       path: `/invoices/${invoice.id}/pay`,
 *       body: { payments: serializePayments(lines) },
 *     }),
 *     success: "دریافت شد",
 *     onDone: async () => { setOpen(false); await refresh(); },
 *   });
 *   <SettlementDialog busy={payment.busy} onConfirm={(lines) => void payment.submit(invoice, lines)} … />
 *
 * With `approval` a limit refusal goes to the manager's approval, and the
 * approved request is sent again, unchanged (its step not run again), with
 * the same key and `approvalId`. With `recover` the page may still take a
 * failed attempt into its own hands (the point of sale queues a sale it could
 * not send, the request exactly as it was sent); it returns true when it did,
 * and no error notice follows.
 *
 * `reset` drops the held key when the page knows that what comes next is a
 * new submission even if it reads the same (the point of sale's emptied cart).
 */

import { useCallback, useMemo, useRef, useState } from "react";
import { checked, errorText, type AnswerSchema } from "@/frame/api";
import { useToast } from "@/frame/ui";
import type { ManagerApproval } from "@/shared/approval";
import { sendKeyed, useMoneySubmission, type KeyedRequest, type MoneyRequest } from "./useMoneySubmission";

export interface SettlementSubmitOptions<A extends unknown[], T> {
  /** The request of one press, from what `submit` was given; without a key. */
  request: (...args: A) => MoneyRequest | Promise<MoneyRequest>;
  /**
   * The schema the answer is read through, when the page reads it. A malformed
   * answer fails the attempt like an unreachable service: the key is kept, so
   * the resend is known to the service as the same submission.
   */
  answer?: AnswerSchema<T>;
  /** The success notice, or how to word it from the answer. */
  success: string | ((answer: T) => string);
  /** After the success notice, with what `submit` was given; awaited, and its failure shown as the attempt's. */
  onDone?: (answer: T, args: A) => unknown;
  /** After the error notice of a failed attempt. */
  onFailed?: (error: unknown) => void;
  /** Takes limit refusals into the manager's approval. */
  approval?: Pick<ManagerApproval, "onError">;
  /** The page's own handling of a failed attempt, given the request as sent: true when it took it. */
  recover?: (error: unknown, sent: KeyedRequest, args: A) => boolean | Promise<boolean>;
}

export interface SettlementSubmit<A extends unknown[]> {
  /** True while an attempt runs. */
  readonly busy: boolean;
  /** Runs one attempt; ignored while another runs. */
  submit(...args: A): Promise<void>;
  /** Drops the held key: what is sent next is a new submission. */
  reset(): void;
}

export function useSettlementSubmit<A extends unknown[], T>(options: SettlementSubmitOptions<A, T>): SettlementSubmit<A> {
  const toast = useToast();
  const submission = useMoneySubmission();
  const [busy, setBusy] = useState(false);
  const running = useRef(false);
  // The options of the last render: an attempt runs with those of the press.
  const latest = useRef(options);
  latest.current = options;

  const run = useCallback(
    async (
      pressed: SettlementSubmitOptions<A, T>,
      prepare: () => MoneyRequest | Promise<MoneyRequest>,
      args: A,
      approvalId?: string,
    ): Promise<void> => {
      if (running.current) return;
      running.current = true;
      setBusy(true);
      const { success, onDone, onFailed, approval, recover, answer: schema } = pressed;
      let request: MoneyRequest | null = null;
      let sent: KeyedRequest | null = null;
      try {
        request = await prepare();
        const answer = await submission.attempt(
          request,
          (keyed) => {
            sent = keyed;
            return schema ? sendKeyed(keyed).then(checked(schema, keyed.path)) : sendKeyed<T>(keyed);
          },
          approvalId,
        );
        toast(typeof success === "string" ? success : success(answer), "success");
        await onDone?.(answer, args);
      } catch (error) {
        if (sent && recover && (await recover(error, sent, args))) return;
        // The approved resend is the very request that was refused.
        const refused = request;
        if (refused && approval?.onError(error, (id) => run(pressed, () => refused, args, id))) return;
        toast(errorText(error), "error");
        onFailed?.(error);
      } finally {
        running.current = false;
        setBusy(false);
      }
    },
    [submission, toast],
  );

  const submit = useCallback(
    (...args: A) => {
      if (running.current) return Promise.resolve();
      const pressed = latest.current;
      return run(pressed, () => pressed.request(...args), args);
    },
    [run],
  );

  return useMemo(() => ({ busy, submit, reset: submission.reset }), [busy, submit, submission]);
}
