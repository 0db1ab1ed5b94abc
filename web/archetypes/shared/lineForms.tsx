"use client";

import type { ReactNode } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { postUnsettled } from "./api";
import type { FormDialogProps } from "@/frame/ui";
import { SettleFormDialog, type FormSettlement, type SettlementWrite } from "@/shared/settlement";

/** What a form still needs before its button opens, said beside it (see `FormDialog`). */
type Waiting = Pick<FormDialogProps, "missing" | "submitDisabledReason">;

/** What the settlement of a form posts; the form closes on success and comes back on a failure. */
export type { FormSettlement };

/**
 * A form whose action settles money, when what it settles may not be known
 * yet (`settle` null) or is sometimes taken on account (`direct`: the button
 * runs that instead). The flow itself is the settlement kit's `SettleFormDialog`.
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
  missing,
  submitDisabledReason,
}: Waiting & {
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
  return (
    <SettleFormDialog
      title={title}
      submitLabel={actionLabel}
      submitDisabled={!(ready && (direct !== undefined || settle !== null))}
      missing={missing}
      submitDisabledReason={submitDisabledReason}
      busy={busy}
      wide={wide}
      onClose={onClose}
      settle={settle}
      instead={
        direct &&
        (() => {
          direct();
          return true;
        })
      }
    >
      {children}
    </SettleFormDialog>
  );
}

/**
 * A form that records something with an optional deposit: above 0 the button
 * reads "دریافت بیعانه و ثبت" and settles the deposit (credit refused) under
 * the write's member; otherwise it reads "ثبت" and posts the write's body at
 * once (with the member [] when `emptyDeposit`), closing on success and
 * staying open with the error notice on a failure. The write is built by the
 * resource's named function.
 */
export function DepositForm({
  title,
  settleTitle,
  deposit,
  ready,
  write,
  emptyDeposit = false,
  success,
  wide,
  onClose,
  children,
  missing,
  submitDisabledReason,
}: Waiting & {
  title: ReactNode;
  settleTitle: ReactNode;
  deposit: bigint | null;
  ready: boolean;
  write: SettlementWrite;
  emptyDeposit?: boolean;
  success: (answer: unknown) => string;
  wide?: boolean;
  onClose: () => void;
  children: ReactNode;
}) {
  const qc = useQueryClient();
  const withDeposit = deposit !== null && deposit > 0n;

  // No deposit: nothing to settle, the record is posted as it stands.
  const post = () => postUnsettled(qc, write, emptyDeposit);

  return (
    <SettleFormDialog
      title={title}
      submitLabel={withDeposit ? "دریافت بیعانه و ثبت" : "ثبت"}
      submitDisabled={!ready}
      missing={missing}
      submitDisabledReason={submitDisabledReason}
      wide={wide}
      onClose={onClose}
      direct={withDeposit ? null : post}
      successMessage={success}
      settle={{
        title: settleTitle,
        total: deposit ?? 0n,
        allowCredit: false,
        write,
        success,
      }}
    >
      {children}
    </SettleFormDialog>
  );
}
