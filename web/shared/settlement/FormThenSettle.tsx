"use client";

import { useState, type ReactNode } from "react";
import { Button, Dialog } from "@/frame/ui";
import { SettleAndPost, type SettleAndPostProps } from "./SettleAndPost";

export interface FormThenSettleProps extends Omit<SettleAndPostProps, "open" | "onClose" | "closeOnFailure" | "title"> {
  /** The form's title. */
  formTitle: ReactNode;
  /** The settlement's title. */
  settleTitle: ReactNode;
  /** The form's main button, which goes on to the settlement. */
  actionLabel: ReactNode;
  /** Whether the form can go on. */
  ready: boolean;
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
 * A form whose main button settles an amount: the form, then the settlement
 * dialog for the total; a failed or cancelled settlement returns to the form
 * with what was typed (and the same key when the same settlement is sent
 * again), a success closes both.
 */
export function FormThenSettle({
  formTitle,
  settleTitle,
  actionLabel,
  ready,
  onClose,
  instead,
  busy = false,
  wide,
  children,
  onDone,
  ...settle
}: FormThenSettleProps) {
  const [settling, setSettling] = useState(false);
  const go = () => {
    if (!ready || busy) return;
    if (instead?.()) return;
    setSettling(true);
  };
  return (
    <>
      <Dialog
        open={!settling}
        onClose={onClose}
        title={formTitle}
        wide={wide}
        onEnter={go}
        footer={
          <>
            <Button data-main-action loading={busy} disabled={!ready || busy} onClick={go}>
              {actionLabel}
            </Button>
            <Button variant="secondary" onClick={onClose}>
              انصراف
            </Button>
          </>
        }
      >
        <div className="grid gap-3">{children}</div>
      </Dialog>
      <SettleAndPost
        {...settle}
        open={settling}
        onClose={() => setSettling(false)}
        closeOnFailure
        title={settleTitle}
        onDone={(answer) => {
          onClose();
          onDone?.(answer);
        }}
      />
    </>
  );
}
