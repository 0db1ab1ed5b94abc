"use client";

import type { ReactNode } from "react";
import { Button, type ButtonVariant } from "./Button";
import { Dialog } from "./Dialog";

/** An action of a view dialog (print, open the next step): the first one is the main action. */
export interface ViewAction {
  label: ReactNode;
  onClick: () => unknown;
  /** Default "primary" for the first action, "secondary" for the others. */
  variant?: ButtonVariant;
  disabled?: boolean;
  loading?: boolean;
}

export interface ViewDialogProps {
  open: boolean;
  onClose: () => void;
  title?: ReactNode;
  /** Drawn before "بستن"; the first is the main action (Enter, the focus when there is no field). */
  actions?: readonly (ViewAction | false | null | undefined)[];
  /** The label of the closing button (default "بستن"). */
  closeLabel?: ReactNode;
  wide?: boolean;
  /** A dialog that shows one view after another (see `Dialog`). */
  focusKey?: string;
  children?: ReactNode;
}

/**
 * A dialog that shows something and changes nothing: a card to print, a
 * result, a code to copy. Its footer is its actions (if any), then "بستن".
 */
export function ViewDialog({ open, onClose, title, actions, closeLabel = "بستن", wide, focusKey, children }: ViewDialogProps) {
  const shown = (actions ?? []).filter((a): a is ViewAction => !!a);
  const main = shown[0];
  return (
    <Dialog
      open={open}
      onClose={onClose}
      title={title}
      wide={wide}
      focusKey={focusKey}
      onEnter={main ? () => { if (!main.disabled && !main.loading) void main.onClick(); } : null}
      footer={
        <>
          {shown.map((action, i) => (
            <Button
              key={i}
              variant={action.variant ?? (i === 0 ? "primary" : "secondary")}
              disabled={action.disabled}
              loading={action.loading}
              onClick={() => void action.onClick()}
              {...(i === 0 ? { "data-main-action": true } : {})}
            >
              {action.label}
            </Button>
          ))}
          <Button variant="secondary" onClick={onClose} {...(main ? {} : { "data-main-action": true })}>
            {closeLabel}
          </Button>
        </>
      }
    >
      {children}
    </Dialog>
  );
}
