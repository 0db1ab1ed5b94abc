"use client";

import { Button, type ButtonProps } from "./Button";
import { RefusalNotice, useRefusals } from "./refusals";

export interface ScopeActionProps extends ButtonProps {
  /** Shows "مقدار نامعتبر را اصلاح کنید" after the button while it is shut (default true; one per group of actions). */
  notice?: boolean;
}

/**
 * A save, register or settle button of an editor: shut while a box of the
 * nearest refusal scope refuses what was typed, with the notice beside it.
 */
export function ScopeAction({ notice = true, disabled, ...rest }: ScopeActionProps) {
  const { refused } = useRefusals();
  return (
    <>
      <Button {...rest} disabled={disabled || refused} />
      {notice && <RefusalNotice />}
    </>
  );
}
