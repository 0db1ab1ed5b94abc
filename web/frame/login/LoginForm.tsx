"use client";

import { useEffect, type FormEvent } from "react";
import { useRouter } from "next/navigation";
import { useSession } from "@/frame/session";
// Its pieces are given no conflicting classes: they join them without the merger, which the first load does without.
import { Button, Card, LoadingState } from "@/frame/ui/plain";
import { CodeFields, CodeLinks, MobileField, PasswordFields, useLoginFlow } from "./loginFlow";
import { safeNext } from "./next";

export { RESEND_SECONDS, deviceName } from "./loginFlow";

/** Where a logged-in user goes from the login page. */
export function afterLoginTarget(search: string, hasBusiness: boolean): string {
  return safeNext(new URLSearchParams(search).get("next")) ?? (hasBusiness ? "/" : "/businesses");
}

/** The login forms (by text-message code or by password), drawn inside the entry frame. */
export function LoginForm() {
  const { ready, auth, tenantId, login } = useSession();
  const router = useRouter();
  const flow = useLoginFlow({ onSession: login });
  const { step, pending, otherWay } = flow;

  const loggedIn = ready && auth !== null;

  useEffect(() => {
    if (loggedIn) router.replace(afterLoginTarget(window.location.search, tenantId !== null));
  }, [loggedIn, tenantId, router]);

  const submit = (event: FormEvent) => {
    event.preventDefault();
    void flow.submit();
  };

  // The form is in the pre-rendered page, so it paints before the framework
  // has loaded; only a stored session (about to be sent on) shows the spinner.
  if (auth !== null) return <LoadingState />;

  const pendingKind = step === "mobile" ? "request" : step === "code" ? "verify" : "password";

  return (
    <Card>
      <form key={step} className="flex flex-col gap-4" onSubmit={submit}>
        {step === "mobile" && <MobileField flow={flow} />}
        {step === "code" && <CodeFields flow={flow} />}
        {step === "password" && <PasswordFields flow={flow} />}
        {/* The form is painted before the page is live; until then a press would only reload it. */}
        <Button type="submit" loading={pending === pendingKind} disabled={step === "mobile" && !ready}>
          {flow.submitLabel}
        </Button>
        {step === "code" && <CodeLinks flow={flow} />}
        {otherWay && (
          <Button variant="ghost" onClick={otherWay.go}>
            {otherWay.label}
          </Button>
        )}
      </form>
    </Card>
  );
}
