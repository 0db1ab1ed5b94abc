"use client";

import { Button, type ButtonProps } from "./Button";
import { RefusalNotice, useRefused, type SentScopes } from "./refusals";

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
