"use client";

import { useEffect, useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { authStore, errorText } from "@/frame/api";
import { useSession } from "@/frame/session";
import { Button, Card, ErrorState, Field, LoadingState, RecordView, Select, Outside, OutsideAddress, isolatedText, useBusyAction } from "@/frame/ui";
import type { TenantSummary } from "@/frame/login";
import { goToExternal, PublicPage, PublicShell, useLinkParams } from "@/tools/public";
import { authorizeInfoQuery, myTenantsQuery, type AuthorizeInfo } from "./queries";
import { CONSENT_ROLES, allowConsent, cancelTarget, readConsentQuery, useLoginGuard, type ConsentQuery } from "./oauth";

/** A business as the consent page lists it; some carry their product line's name. */
type ConsentBusiness = TenantSummary;

export const BAD_RETURN_ADDRESS = "نشانی بازگشت اپ نامعتبر است";
export const FRAMED_TEXT = "برای تأیید، این صفحه را مستقیم در مرورگر باز کنید.";

/** True when the page is shown inside another page's frame (where a click may not be the user's own). */
function useFramed(): boolean {
  const [framed, setFramed] = useState(false);
  useEffect(() => {
    try {
      setFramed(window.top !== window.self);
    } catch {
      setFramed(true);
    }
  }, []);
  return framed;
}

/** /oauth/authorize: the user lets an outside application reach one of their businesses. */
export function ConsentPage() {
  return (
    <PublicPage>
      <Consent />
    </PublicPage>
  );
}

function Consent() {
  const query = readConsentQuery(useLinkParams());
  const loggedIn = useLoginGuard(() => window.location.pathname + window.location.search);
  const info = useQuery({
    ...authorizeInfoQuery(query.clientId, query.redirectUri, query.scope),
    enabled: loggedIn,
    retry: false,
  });
  const businesses = useQuery({ ...myTenantsQuery(), enabled: loggedIn });

  let body;
  // Loading while the login guard sends to the login, then while the application is read.
  if (!loggedIn || info.isPending) body = <LoadingState />;
  // Nothing is offered when the service did not accept this client and address: no retry, so RecordView does not serve.
  else if (info.isError) body = <ErrorState heading error={info.error} />;
  else {
    const app = info.data;
    body = (
      <RecordView query={businesses}>
        {(list) => <ConsentCard info={app} query={query} eligible={list.filter((b) => CONSENT_ROLES.includes(b.role))} />}
      </RecordView>
    );
  }
  return <PublicShell>{body}</PublicShell>;
}

function ConsentCard({ info, query, eligible }: { info: AuthorizeInfo; query: ConsentQuery; eligible: ConsentBusiness[] }) {
  const { auth } = useSession();
  const framed = useFramed();
  const [tenantId, setTenantId] = useState(eligible[0]?.id ?? "");
  const [error, setError] = useState<string | null>(null);
  const { busy: running, run } = useBusyAction({ onError: (e) => setError(errorText(e)) });
  // On the way back to the application the button stays busy until the page is left.
  const [leaving, setLeaving] = useState(false);
  const busy = running !== null || leaving;

  const allow = async () => {
    const token = auth?.accessToken ?? authStore.get()?.accessToken;
    if (!token || !tenantId) return;
    await run("allow", async () => {
      setError(null);
      const redirect = await allowConsent(query, token, tenantId);
      if (goToExternal(redirect)) setLeaving(true);
      else setError(BAD_RETURN_ADDRESS);
    });
  };

  const cancel = () => {
    if (!goToExternal(cancelTarget(query.redirectUri, query.state))) setError(BAD_RETURN_ADDRESS);
  };

  return (
    <Card>
      <div className="space-y-4">
        {/* The application's name, website and labels are its own texts: each in a run of its own. */}
        <h1 className="text-lg font-bold">
          اتصال «<Outside>{info.name}</Outside>» به کلوارو
        </h1>
        {info.website && (
          <p dir="ltr" className="text-left text-sm text-gray-600 dark:text-gray-400">
            <OutsideAddress value={info.website} />
          </p>
        )}
        <div>
          <p className="mb-1 text-sm">این اپ درخواست این دسترسی‌ها را دارد:</p>
          <ul className="list-disc space-y-0.5 ps-5 text-sm">
            {info.scopes.map((s) => (
              <li key={s.scope}>
                <Outside>{s.label}</Outside>
              </li>
            ))}
          </ul>
        </div>
        {eligible.length === 0 ? (
          <p className="text-sm text-red-600">فقط مالک یا مدیر کسب‌وکار می‌تواند اتصال را تأیید کند.</p>
        ) : (
          <Field label="کسب‌وکار">
            <Select value={tenantId} onChange={(e) => setTenantId(e.target.value)}>
              {eligible.map((b) => (
                <option key={b.id} value={b.id}>
                  {b.productName ? `${isolatedText(b.name)} — ${isolatedText(b.productName)}` : isolatedText(b.name)}
                </option>
              ))}
            </Select>
          </Field>
        )}
        <p className="text-xs text-gray-500 dark:text-gray-400">هر زمان می‌توانید این دسترسی را از «فروش آنلاین ← اتصال به سایت» لغو کنید.</p>
        {error && (
          <p role="alert" className="text-sm text-red-600">
            {error}
          </p>
        )}
        {framed ? (
          <p className="text-sm text-amber-700 dark:text-amber-400">{FRAMED_TEXT}</p>
        ) : (
          <div className="flex gap-2">
            <Button loading={busy} disabled={!tenantId} onClick={() => void allow()}>
              اجازه می‌دهم
            </Button>
            <Button variant="outline" disabled={busy} onClick={cancel}>
              انصراف
            </Button>
          </div>
        )}
      </div>
    </Card>
  );
}
