"use client";

import { Button, type ButtonProps } from "./Button";
import { RefusalNotice, sentScopes, useRefused, useRefusals, type SentScopes } from "./refusals";
import { useHotkey } from "./useHotkey";

export interface ScopeActionProps extends ButtonProps {
  /** Shows "مقدار نامعتبر را اصلاح کنید" after the button while it is shut (default true; one per group of actions). */
  notice?: boolean;
  /**
   * The scopes of further boxes this action sends, drawn outside the form or
   * card it sits in (the day chosen in the page's header, the cart in a card
   * beside the pay button): it is shut while its own scope or any of these
   * holds a refusal.
   */
  sends?: SentScopes;
}

/**
 * A save, register or settle button of an editor: shut while a box of its
 * refusal scope (the form or card it sits in) refuses what was typed, with
 * the notice beside it.
 */
export function ScopeAction({ notice = true, disabled, sends, ...rest }: ScopeActionProps) {
  const refused = useRefused(sends);
  return (
    <>
      <Button {...rest} disabled={disabled || refused} />
      {notice && <RefusalNotice sends={sends} />}
    </>
  );
}

/** The key of an editor's save: the one every editor answers to. */
export const SAVE_KEY = "Ctrl+S";

export interface SaveActionProps extends Omit<ScopeActionProps, "onClick" | "shortcut"> {
  onClick: () => void;
  /**
   * Whether the key waits, when the editor's rule for the key is not the
   * button's (a voucher's key saves it temporary out of balance, and the
   * service decides; its button waits for the balance). Default: `disabled`.
   */
  keyDisabled?: boolean;
}

/**
 * An editor's save, drawn as `ScopeAction` with Ctrl+S shown on it and
 * answering to it. The key waits while the button is shut (or `keyDisabled`) or loading and
 * while a dialog is open over the page; while a box refuses what was typed
 * (in its own scope or one it sends) it says so instead of saving, and takes
 * the focus to that box.
 */
export function SaveAction({ onClick, disabled, keyDisabled = disabled, loading, ...rest }: SaveActionProps) {
  const own = useRefusals();
  // Each scope's guard in turn: the first that holds a refusal says so and keeps the save.
  const save = [own, ...sentScopes(rest.sends)].reduceRight<() => void>((action, scope) => scope.guard(action), onClick);
  useHotkey(
    SAVE_KEY,
    () => {
      if (!document.querySelector("dialog[open]")) save();
    },
    !keyDisabled && !loading,
  );
  return <ScopeAction {...rest} disabled={disabled} loading={loading} shortcut={SAVE_KEY} aria-keyshortcuts={SAVE_KEY} onClick={onClick} />;
}
