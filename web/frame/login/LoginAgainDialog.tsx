"use client";

import type { AuthSession, SessionUser } from "@/frame/api";
import { FormDialog } from "@/frame/ui";
import { toLatinDigits } from "@/framework/value";
import { CodeFields, CodeLinks, MobileField, PasswordFields, useLoginFlow } from "./loginFlow";

export interface LoginAgainDialogProps {
  open: boolean;
  /** The user whose session has ended: their number is filled in and the password asked. */
  user: SessionUser | null;
  /** A login went through, as the same user or another: the owner decides what follows. */
  onSession: (session: AuthSession) => void;
  /** Leaves without logging in. */
  onClose: () => void;
}

/**
 * The login over a page whose session has ended: the login page's steps and
 * calls in a dialog, opened on the password of the same user (whose number
 * may be changed). Every opening starts afresh.
 */
export function LoginAgainDialog({ open, user, onSession, onClose }: LoginAgainDialogProps) {
  if (!open || user === null) return null;
  return <LoginAgainForm user={user} onSession={onSession} onClose={onClose} />;
}

function LoginAgainForm({ user, onSession, onClose }: { user: SessionUser; onSession: (session: AuthSession) => void; onClose: () => void }) {
  const known = user.mobile !== "";
  const flow = useLoginFlow({ onSession, mobile: user.mobile, step: known ? "password" : "mobile" });
  const { step, otherWay } = flow;
  const otherNumber = known && toLatinDigits(flow.mobile.trim()) !== user.mobile;

  return (
    <FormDialog
      open
      onClose={onClose}
      title="ورود دوباره"
      submitLabel={flow.submitLabel}
      onSubmit={async () => {
        await flow.submit();
        return false;
      }}
      successMessage={null}
      secondaryActions={[otherWay && { label: otherWay.label, variant: "ghost", onClick: otherWay.go }]}
      cancelLabel="خروج"
      focusKey={step}
    >
      <p className="text-sm text-gray-600 dark:text-gray-300">
        نشست شما به پایان رسیده است. برای ادامه دوباره وارد شوید؛ آنچه در این صفحه نوشته‌اید سر جای خود می‌ماند.
      </p>
      {step === "mobile" && <MobileField flow={flow} />}
      {step === "code" && (
        <>
          <CodeFields flow={flow} />
          <CodeLinks flow={flow} />
        </>
      )}
      {step === "password" && <PasswordFields flow={flow} focusPassword={known && !otherNumber} />}
      {otherNumber && <p className="text-sm text-amber-700 dark:text-amber-300">ورود با شماره دیگر این صفحه را می‌بندد.</p>}
    </FormDialog>
  );
}
