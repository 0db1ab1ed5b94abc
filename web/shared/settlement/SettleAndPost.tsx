"use client";

import type { ReactNode } from "react";
import { useQueryClient } from "@tanstack/react-query";
import type { RialAmount } from "@/framework/value";
import { SettlementDialog } from "./LazySettlementDialog";
import { serializePayments, type InstallmentPlan, type PaymentLine } from "./payments";
import { useSettlementSubmit } from "./useSettlementSubmit";
import { settleWrite, type SettlementWrite } from "./write";

export interface SettleAndPostProps {
  open: boolean;
  onClose: () => void;
  /** The amount to settle. */
  total: RialAmount;
  /** Whether part of the total may stay on the customer's account. */
  allowCredit: boolean;
  title?: ReactNode;
  /**
   * The call that records the action with its payments, as the resource's
   * named function builds it: path, body, the member the payment lines go
   * under and what goes stale after it.
   */
  write: SettlementWrite;
  /** Only lines above 0 are sent. */
  positiveOnly?: boolean;
  /** Leaves the member out of the body when no line is sent (all of it on credit). */
  omitEmpty?: boolean;
  /** Offers the instalment plan and sends it as `installments` when one is chosen. */
  withPlan?: boolean;
  /** The success notice, or how to word it from the answer. */
  success: string | ((answer: unknown) => string);
  /** After a success, once the lists are marked stale and the dialog closed. */
  onDone?: (answer: unknown) => void;
  /**
   * Closes the flow at a success, before the lists are read again, in place
   * of `onClose` (a form under the settlement closes with it instead of
   * showing again while they load).
   */
  onSettled?: () => void;
  /**
   * Closes the dialog after the error notice of a failed attempt, back to the
   * page's form (default: the dialog stays open with its entries). The key
   * of the attempt is kept: the same settlement sent again carries it.
   */
  closeOnFailure?: boolean;
  /** After the error notice of a failed attempt. */
  onFailed?: (error: unknown) => void;
}

/**
 * The settlement of one action: the dialog for the total, the payment lines
 * sent under the action's member in the same request (with the one key of
 * this submission, kept across retries), the dialog kept open with its
 * entries on a failure (or closed back to the form with `closeOnFailure`), and on success the notice, the page's lists marked
 * stale and the dialog closed.
 */
export function SettleAndPost({
  open,
  onClose,
  total,
  allowCredit,
  title,
  write,
  positiveOnly = false,
  omitEmpty = false,
  withPlan = false,
  success,
  onDone,
  onSettled,
  closeOnFailure = false,
  onFailed,
}: SettleAndPostProps) {
  const queryClient = useQueryClient();
  const post = useSettlementSubmit({
    request: (lines: PaymentLine[], plan?: InstallmentPlan) => {
      const sent = positiveOnly ? lines.filter((l) => l.amount > 0n) : lines;
      const payload: Record<string, unknown> = { ...write.body };
      if (!(omitEmpty && sent.length === 0)) payload[write.member] = serializePayments(sent);
      if (withPlan && plan) payload.installments = plan;
      return { path: write.path, method: write.method, body: payload };
    },
    success,
    onDone: async (answer: unknown) => {
      (onSettled ?? onClose)();
      await settleWrite(queryClient, write);
      onDone?.(answer);
    },
    onFailed: (error) => {
      if (closeOnFailure) onClose();
      onFailed?.(error);
    },
  });
  return (
    <SettlementDialog
      open={open}
      total={total}
      allowCredit={allowCredit}
      allowInstallments={withPlan}
      title={title}
      busy={post.busy}
      onClose={onClose}
      onConfirm={(lines, plan) => void post.submit(lines, plan)}
    />
  );
}
