"use client";

import type { ReactNode } from "react";
import type { FormDialogProps } from "@/frame/ui";
import type { SettleAndPostProps } from "./SettleAndPost";
import { SettleFormDialog } from "./SettleFormDialog";

export interface FormThenSettleProps extends Omit<SettleAndPostProps, "open" | "onClose" | "closeOnFailure" | "title"> {
  /** The form's title. */
  formTitle: ReactNode;
  /** The settlement's title. */
  settleTitle: ReactNode;
  /** The form's main button, which goes on to the settlement. */
  actionLabel: ReactNode;
  /** Whether the form can go on. */
  ready: boolean;
  /** What the form still needs, said beside its button (see `FormDialog`). */
  missing?: FormDialogProps["missing"];
  submitDisabledReason?: FormDialogProps["submitDisabledReason"];
  /** Closes the whole flow (cancel, or after a success). */
  onClose: () => void;
  /** A press the page handles itself instead of settling (a cost owed, goods given): return true. */
  instead?: () => boolean;
  /** While the page's own handling runs. */
  busy?: boolean;
  wide?: boolean;
  children: ReactNode;
}

/**
 * A drawn form whose main button settles an amount: `SettleFormDialog` with
 * the settlement given as props. New forms use `SettleFormDialog` itself.
 */
export function FormThenSettle({
  formTitle,
  settleTitle,
  actionLabel,
  ready,
  missing,
  submitDisabledReason,
  onClose,
  instead,
  busy = false,
  wide,
  children,
  onDone,
  ...settle
}: FormThenSettleProps) {
  return (
    <SettleFormDialog
      title={formTitle}
      submitLabel={actionLabel}
      submitDisabled={!ready}
      missing={missing}
      submitDisabledReason={submitDisabledReason}
      busy={busy}
      wide={wide}
      onClose={onClose}
      instead={instead}
      settle={{ ...settle, title: settleTitle }}
      onDone={onDone}
    >
      {children}
    </SettleFormDialog>
  );
}
