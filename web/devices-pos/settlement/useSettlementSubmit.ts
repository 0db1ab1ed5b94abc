"use client";

/**
 * The submission of a settlement, as every page that takes or pays money runs it.
 *
 * One attempt: busy on, the request sent with the submission's key (see
 * `useMoneySubmission`), then either the success notice and `onDone` (close
 * the dialogs, refresh the lists), or the error's notice with the form kept
 * for a retry under the same key, and `onFailed` where the page steps back
 * from the settlement; busy off. A confirm pressed while an attempt runs does
 * nothing.
 *
 * Usage:
 *
 *   const payment = useSettlementSubmit({
 *     scope: `${invoice.id}:${due}`,
 *     send: ({ opId }, lines: PaymentLine[]) =>
 *       apiRequest(`/invoices/${invoice.id}/pay`, { method: "POST", body: { payments: serializePayments(lines), opId } }),
 *     success: "دریافت شد",
 *     onDone: async () => { setOpen(false); await refresh(); },
 *   });
 *   <SettlementDialog busy={payment.busy} onConfirm={(lines) => void payment.submit(lines)} … />
 *
 * With `approval` a limit refusal goes to the manager's approval, and the
 * approved request is sent again with the same key and `approvalId`. With
 * `recover` the page may still take a failed attempt into its own hands (the
 * point of sale queues a sale it could not send); it returns true when it did,
 * and no error notice follows.
 *
 * `begin` and `reset` are those of the submission's key: `begin` when the user
 * starts the submission (opens the settlement), `reset` when they abandon it.
 */

import { useCallback, useMemo, useRef, useState } from "react";
import { errorText } from "@/frame/api";
import { useToast } from "@/frame/ui";
import type { ManagerApproval } from "@/devices-pos/approval";
import { useMoneySubmission, type OpId, type SubmissionScope } from "./useMoneySubmission";

/** The key of one attempt, and the approval it is sent again with. */
export interface SubmitAttempt {
  opId: OpId;
  approvalId?: string;
}

export interface SettlementSubmitOptions<A extends unknown[], T> {
  /** What makes it one submission; a new scope is a new submission with a new key. */
  scope: SubmissionScope;
  /** Sends one attempt with what `submit` was given. */
  send: (attempt: SubmitAttempt, ...args: A) => Promise<T>;
  /** The success notice, or how to word it from the answer. */
  success: string | ((answer: T) => string);
  /** After the success notice, with what `submit` was given; awaited, and its failure shown as the attempt's. */
  onDone?: (answer: T, args: A) => unknown;
  /** After the error notice of a failed attempt. */
  onFailed?: (error: unknown) => void;
  /** Takes limit refusals into the manager's approval. */
  approval?: Pick<ManagerApproval, "onError">;
  /** The page's own handling of a failed attempt: true when it took it. */
  recover?: (error: unknown, attempt: SubmitAttempt, args: A) => boolean | Promise<boolean>;
}

export interface SettlementSubmit<A extends unknown[]> {
  /** True while an attempt runs. */
  readonly busy: boolean;
  /** Runs one attempt; ignored while another runs. */
  submit(...args: A): Promise<void>;
  /** Starts the submission (or continues the one held for the same scope). */
  begin(): OpId;
  /** Drops the submission's key: the user abandoned it. */
  reset(): void;
}

export function useSettlementSubmit<A extends unknown[], T>(options: SettlementSubmitOptions<A, T>): SettlementSubmit<A> {
  const toast = useToast();
  const submission = useMoneySubmission(options.scope);
  const [busy, setBusy] = useState(false);
  const running = useRef(false);
  // The options of the last render: an attempt runs with those of the press,
  // and the resend after an approval with the same, so it sends what was approved.
  const latest = useRef(options);
  latest.current = options;

  const run = useCallback(
    async (pressed: SettlementSubmitOptions<A, T>, args: A, approvalId?: string): Promise<void> => {
      if (running.current) return;
      running.current = true;
      setBusy(true);
      const { send, success, onDone, onFailed, approval, recover } = pressed;
      // The attempt as sent, for `recover`.
      const sent: { attempt?: SubmitAttempt } = {};
      try {
        const answer = await submission.attempt((opId) => {
          const attempt: SubmitAttempt = approvalId === undefined ? { opId } : { opId, approvalId };
          sent.attempt = attempt;
          return send(attempt, ...args);
        });
        toast(typeof success === "string" ? success : success(answer), "success");
        await onDone?.(answer, args);
      } catch (error) {
        if (sent.attempt && recover && (await recover(error, sent.attempt, args))) return;
        if (approval?.onError(error, (id) => run(pressed, args, id))) return;
        toast(errorText(error), "error");
        onFailed?.(error);
      } finally {
        running.current = false;
        setBusy(false);
      }
    },
    [submission, toast],
  );

  const submit = useCallback((...args: A) => run(latest.current, args), [run]);

  return useMemo(
    () => ({ busy, submit, begin: submission.begin, reset: submission.reset }),
    [busy, submit, submission],
  );
}
