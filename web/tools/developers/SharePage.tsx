"use client";

import { useEffect, useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { Badge, Card, ErrorState, LoadingState, Outside, OutsideAddress, RecordView } from "@/frame/ui";
import { formatJalali } from "@/framework/value";
import { PublicShell } from "@/tools/public";
import { CodeBlock } from "@/tools/integrations/CodeBlock";
import { codeSamples, websiteScript } from "@/tools/integrations/vocabulary";
import { developerShareQuery, ShareRefused, type DeveloperShare } from "./queries";

export const SHARE_INCOMPLETE = "لینک ناقص است";

/** The share token: everything after "#" in the address. */
function useFragment(): string | null {
  const [fragment, setFragment] = useState<string | null>(null);
  useEffect(() => {
    const read = () => setFragment(window.location.hash.replace(/^#/, ""));
    read();
    window.addEventListener("hashchange", read);
    return () => window.removeEventListener("hashchange", read);
  }, []);
  return fragment;
}

/** /connect/developer#<token>: the connection data an owner shared with the developer of their site. */
export function DeveloperSharePage() {
  const token = useFragment();
  const share = useQuery({ ...developerShareQuery(token), enabled: !!token, retry: false });
  return (
    <PublicShell>
      {token === null ? (
        // The address's fragment is not read yet.
        <LoadingState />
      ) : token === "" ? (
        <NoShare message={SHARE_INCOMPLETE} />
      ) : share.error instanceof ShareRefused && !share.isFetching ? (
        <NoShare message={share.error.message} />
      ) : (
        <RecordView query={share}>{(data) => <ShareView share={data} />}</RecordView>
      )}
    </PublicShell>
  );
}

/** A link that shows nothing: said, with what to do and where to read on. */
function NoShare({ message }: { message: string }) {
  return (
    <div className="space-y-4">
      <h1 className="text-xl font-bold">اتصال سایت</h1>
      <ErrorState message={message} />
      <p className="text-sm">
        لینک تازه را از صاحب کسب‌وکار بخواهید (از «ارسال برای برنامه‌نویس سایت» در صفحه اتصال فروشگاه)؛ لینک سه روز اعتبار دارد. مستندات:{" "}
        <a href="/developers" className="text-[var(--kelvaro-primary-text)] underline">
          پورتال توسعه‌دهندگان کلوارو
        </a>
      </p>
    </div>
  );
}

function ShareView({ share }: { share: DeveloperShare }) {
  const site = share.connection.siteUrl;
  return (
    <div className="space-y-4">
      <h1 className="text-xl font-bold">اتصال سایت به «<Outside>{share.business}</Outside>»</h1>
      <p className="text-sm">
        صاحب کسب‌وکار این اطلاعات را برای اتصال سایت{" "}
        {site ? (
          <>
            <OutsideAddress value={site} />{" "}
          </>
        ) : null}
        با شما به اشتراک گذاشته است. شما به حساب او دسترسی ندارید.
      </p>
      <Badge tone="amber">این لینک تا {formatJalali(share.expiresAt)} معتبر است</Badge>
      <Card title="اطلاعات اتصال">
        <dl className="space-y-2 text-sm">
          <div>
            <dt className="font-medium">نشانی API</dt>
            <dd dir="ltr" className="text-left font-mono">
              {share.apiBase + "/public/v1"}
            </dd>
          </div>
          <div>
            <dt className="font-medium">دسترسی‌ها</dt>
            <dd dir="ltr" className="text-left font-mono">
              {share.scopes.join(", ")}
            </dd>
          </div>
        </dl>
        <div className="mt-3">
          <CodeBlock label="API Key" code={share.apiKey} />
        </div>
      </Card>
      {share.connection.kind === "universal-script" ? (
        <Card title="کد اسکریپت">
          <CodeBlock label="HTML" code={websiteScript(share.apiKey)} />
        </Card>
      ) : (
        <Card title="نمونه کد">
          <CodeBlock label="نمونه کد" samples={codeSamples(share.apiKey)} />
        </Card>
      )}
      <p className="text-sm">
        مستندات کامل، کنسول تعاملی و SDKها:{" "}
        <a href="/developers" className="text-[var(--kelvaro-primary-text)] underline">
          پورتال توسعه‌دهندگان کلوارو
        </a>
      </p>
    </div>
  );
}
