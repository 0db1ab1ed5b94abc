"use client";

import { useId, useRef, useState, type FormEvent, type ReactNode } from "react";
import { errorText } from "@/frame/api";
import { Button } from "./Button";
import { Dialog } from "./Dialog";
import { useRefusalScope } from "./refusals";
import { useToast } from "./toast";

export interface FormDialogProps {
  open: boolean;
  onClose: () => void;
  title: ReactNode;
  /** Label of the action button (default "ذخیره"). */
  submitLabel?: ReactNode;
  submitDisabled?: boolean;
  /**
   * Does the work. Throwing shows `errorText` as an error notice and keeps the
   * dialog and its inputs; resolving `false` keeps the dialog open quietly (the
   * page has said why); anything else shows `successMessage` and closes.
   */
  onSubmit: () => unknown | Promise<unknown>;
  /** Green notice after success (default "ذخیره شد"); null for none. */
  successMessage?: string | null;
  wide?: boolean;
  children?: ReactNode;
}

/**
 * A dialog holding a form, with the action button and "انصراف". The form's
 * fields are checked by the browser first: a field that refused what was typed
 * (an unreadable number or date) stops the submission, and while it shows
 * its refusal the action button is shut (the dialog is its refusal scope). It opens on its first
 * field; Enter in a single-line field submits when the action is enabled.
 */
export function FormDialog({
  open,
  onClose,
  title,
  submitLabel = "ذخیره",
  submitDisabled,
  onSubmit,
  successMessage = "ذخیره شد",
  wide,
  children,
}: FormDialogProps) {
  const formId = useId();
  const toast = useToast();
  const [busy, setBusy] = useState(false);
  const formRef = useRef<HTMLFormElement>(null);
  const refusals = useRefusalScope();

  const submit = async (e: FormEvent<HTMLFormElement>) => {
    e.preventDefault();
    if (busy || refusals.refused) return;
    setBusy(true);
    try {
      const result = await onSubmit();
      if (result === false) return;
      if (successMessage) toast(successMessage, "success");
      onClose();
    } catch (error) {
      toast(errorText(error), "error");
    } finally {
      setBusy(false);
    }
  };

  return (
    <Dialog
      open={open}
      onClose={onClose}
      title={title}
      wide={wide}
      refusals={refusals}
      onEnter={() => {
        if (!busy && !submitDisabled) formRef.current?.requestSubmit();
      }}
      footer={
        <>
          <Button type="submit" form={formId} loading={busy} disabled={submitDisabled} data-main-action>
            {submitLabel}
          </Button>
          <Button variant="secondary" onClick={onClose}>
            انصراف
          </Button>
        </>
      }
    >
      <form ref={formRef} id={formId} onSubmit={submit} className="flex flex-col gap-3">
        {children}
      </form>
    </Dialog>
  );
}
