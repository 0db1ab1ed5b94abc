"use client";

import { Button, type ButtonProps } from "./Button";
import { RefusalNotice, useRefusals, type Refusals } from "./refusals";

export interface ScopeActionProps extends ButtonProps {
  /** Shows "مقدار نامعتبر را اصلاح کنید" after the button while it is shut (default true; one per group of actions). */
  notice?: boolean;
  /**
   * The scope of the boxes this action sends, when the button is drawn
   * outside it (a page's header action that saves a form below it); by
   * default the nearest scope around the button.
   */
  refusals?: Refusals;
}

/**
 * A save, register or settle button of an editor: shut while a box of its
 * refusal scope (the form or card it sits in) refuses what was typed, with
 * the notice beside it.
 */
export function ScopeAction({ notice = true, disabled, refusals, ...rest }: ScopeActionProps) {
  const nearest = useRefusals();
  const { refused } = refusals ?? nearest;
  return (
    <>
      <Button {...rest} disabled={disabled || refused} />
      {notice && <RefusalNotice refusals={refusals} />}
    </>
  );
}
