"use client";

import { useState } from "react";
import { FormDialog, type FormDialogProps, type FormNumbers } from "@/frame/ui";
import { SettleAndPost, type SettleAndPostProps } from "./SettleAndPost";

/** What the settlement step of a form posts; the form closes on success and comes back on a failure. */
export type FormSettlement = Omit<SettleAndPostProps, "open" | "onClose" | "closeOnFailure" | "onDone" | "onSettled">;

export interface SettleFormDialogProps<V extends object = Record<string, unknown>>
  extends Omit<FormDialogProps<V>, "onSubmit" | "open"> {
  /** Whether the flow is shown (default true: a page that mounts it while open). */
  open?: boolean;
  /**
   * The settlement the main action goes on to; null while there is nothing to
   * settle yet (the action is shut unless `direct` is given).
   */
  settle: FormSettlement | null;
  /**
   * When given, the main action does this instead of settling (nothing owed,
   * taken on account): run as `FormDialog`'s `onSubmit` (a throw keeps the
   * form with the error notice; false keeps it quietly; otherwise
   * `successMessage`, default none, and the flow closes).
   */
  direct?: ((values: V, numbers: FormNumbers<V>) => unknown) | null;
  /**
   * A press the page takes into its own hands (opens another step, say):
   * true when it did, and nothing else happens.
   */
  instead?: () => boolean;
  /** After a settled success, once the form is closed and the lists are marked stale. */
  onDone?: (answer: unknown) => void;
}

/**
 * A form whose main action settles an amount: the form (a `FormDialog`, drawn
 * or described), then the settlement dialog for the total, posted with the
 * form's request under one key. A failed or cancelled settlement returns to
 * the form with what was typed (the same settlement sent again keeps its
 * key); a success closes both.
 */
export function SettleFormDialog<V extends object = Record<string, unknown>>({
  open = true,
  onClose,
  settle,
  direct,
  instead,
  onDone,
  submitDisabled,
  successMessage = null,
  ...form
}: SettleFormDialogProps<V>) {
  const [settling, setSettling] = useState(false);
  const flow = settle;
  return (
    <>
      <FormDialog<V>
        {...form}
        open={open && !settling}
        onClose={onClose}
        submitDisabled={submitDisabled || (!direct && !instead && !flow)}
        successMessage={successMessage}
        onSubmit={(values, numbers) => {
          if (instead?.()) return false;
          if (direct) return direct(values, numbers);
          if (flow) setSettling(true);
          return false;
        }}
      />
      {flow && (
        <SettleAndPost
          {...flow}
          open={open && settling}
          onClose={() => setSettling(false)}
          closeOnFailure
          onSettled={() => {
            setSettling(false);
            onClose();
          }}
          onDone={(answer) => onDone?.(answer)}
        />
      )}
    </>
  );
}
