"use client";

import type { ReactNode } from "react";
import type { ButtonVariant } from "./Button";
import { FormDialog } from "./FormDialog";

export interface ConfirmDialogProps {
  open: boolean;
  onClose: () => void;
  title: ReactNode;
  /** The label of the action asked about ("لغو حواله"). */
  confirmLabel: ReactNode;
  /** Default "danger": a confirmation asks before something that cannot be taken back. */
  variant?: ButtonVariant;
  /** The label of the button that declines (default "انصراف"). */
  cancelLabel?: ReactNode;
  /** The write; as `FormDialog`'s `onSubmit` (a throw keeps the dialog, `false` keeps it quietly). */
  onConfirm: () => unknown | Promise<unknown>;
  /** The notice after success (default none: the page words its own). */
  successMessage?: string | null | ((result: unknown) => string | null);
  /** The question and what it touches. */
  children?: ReactNode;
}

/**
 * Asks before one action: the question, the action, then the way back. The
 * action runs as a form dialog's does (one press, a failure shown and the
 * dialog kept, closed on success).
 */
export function ConfirmDialog({
  open,
  onClose,
  title,
  confirmLabel,
  variant = "danger",
  cancelLabel = "انصراف",
  onConfirm,
  successMessage = null,
  children,
}: ConfirmDialogProps) {
  return (
    <FormDialog
      open={open}
      onClose={onClose}
      title={title}
      submitLabel={confirmLabel}
      submitVariant={variant}
      cancelLabel={cancelLabel}
      successMessage={successMessage}
      onSubmit={() => onConfirm()}
    >
      {children}
    </FormDialog>
  );
}
