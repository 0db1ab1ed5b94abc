"use client";

import { Button, type ButtonProps } from "./Button";
import { useHotkey } from "./useHotkey";

/** The key of a list page's main action (a new record, a ticket to issue): free in the browsers and the desktop shell. */
export const PAGE_ACTION_KEY = "Alt+N";

export interface PageActionProps extends Omit<ButtonProps, "onClick" | "shortcut"> {
  onClick: () => void;
  /** Default Alt+N. */
  shortcut?: string;
}

/**
 * A list page's main action, in its header: Alt+N does it too, as the key
 * shown on the button says. The key waits while the button is shut or
 * loading, and while a dialog is open over the page.
 */
export function PageAction({ onClick, shortcut = PAGE_ACTION_KEY, disabled, loading, ...rest }: PageActionProps) {
  useHotkey(
    shortcut,
    () => {
      if (!document.querySelector("dialog[open]")) onClick();
    },
    !disabled && !loading,
  );
  return <Button {...rest} disabled={disabled} loading={loading} shortcut={shortcut} aria-keyshortcuts={shortcut} onClick={onClick} />;
}
