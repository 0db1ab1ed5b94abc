"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { formatJalali, toPersianDigits } from "@/framework/value";
import { apiRequest, errorText } from "@/frame/api";
import { Badge, Button, Card, Code, ErrorState, ListView, LoadingState, PageHeader, StatusBadge, TableHead, lazyDialog, usePreloadWhenIdle, useToast } from "@/frame/ui";
import { PUBLIC_API, codeSamples, isWebhookUrl, splitOrigins, type IntegrationsCatalog } from "./vocabulary";
import { HOOKS, KEYS, catalogQuery, deliveriesQuery, hooksQuery, keysQuery } from "./queries";

// The forms and the one-time secrets come once the page is idle, or when first opened.
const NewKeyDialog = lazyDialog(() => import("./DevelopersDialogs").then((m) => m.NewKeyDialog));
const NewHookDialog = lazyDialog(() => import("./DevelopersDialogs").then((m) => m.NewHookDialog));
const SecretDialog = lazyDialog(() => import("./DevelopersDialogs").then((m) => m.SecretDialog));

export type { IntegrationsCatalog };
export interface ApiKey {
  id: string;
  name: string;
  kind: "public" | "secret";
  prefix: string;
  scopes: string[];
  lastUsedAt?: string | null;
}
export interface Webhook {
  id: string;
  url: string;
  events: string[];
  description?: string | null;
  isActive: boolean;
}
export interface WebhookDelivery {
  id: string;
  createdAt: string;
  event: string;
  responseStatus?: number | null;
  attempts: number;
  status: string;
}

export const DELIVERY_STATUS = {
  delivered: { label: "تحویل شد", tone: "green" },
  pending: { label: "در صف", tone: "neutral" },
  failed: { label: "تلاش مجدد", tone: "amber" },
  dead: { label: "ناموفق", tone: "red" },
} as const;
export const DELIVERIES_REFRESH_MS = 5000;

export { isWebhookUrl, splitOrigins };

/** /integrations/developers: limited API keys and signed webhooks. */
export function DevelopersPage() {
  const catalog = useQuery(catalogQuery());
  usePreloadWhenIdle(NewKeyDialog, NewHookDialog, SecretDialog);
  return (
    <div className="space-y-6">
      <PageHeader
        title="API و وب‌هوک"
        description="برای برنامه‌نویس سایت: کلیدهای دسترسی محدود و دریافت رویدادها"
        actions={
          <a href="/developers" target="_blank" rel="noopener noreferrer" className="rounded-lg border px-3 py-2 text-sm">
            مستندات API
          </a>
        }
      />
      {catalog.isPending ? (
        <LoadingState />
      ) : catalog.isError ? (
        <ErrorState error={catalog.error} onRetry={() => void catalog.refetch()} />
      ) : (
        <>
          <KeysCard catalog={catalog.data} />
          <WebhooksCard catalog={catalog.data} />
        </>
      )}
    </div>
  );
}

function KeysCard({ catalog }: { catalog: IntegrationsCatalog }) {
  const toast = useToast();
  const queryClient = useQueryClient();
  const keys = useQuery(keysQuery());
  const [open, setOpen] = useState(false);
  // A new round of the form starts empty.
  const [round, setRound] = useState(0);
  // The new key lives only here until "ذخیره کردم"; it is never stored.
  const [created, setCreated] = useState<{ token: string; kind: string } | null>(null);

  const start = () => {
    setRound((r) => r + 1);
    setOpen(true);
  };
  const revoke = async (id: string) => {
    if (!window.confirm("کلید باطل شود؟ سایت‌هایی که از آن استفاده می‌کنند قطع می‌شوند.")) return;
    try {
      await apiRequest(`/integrations/api-keys/${encodeURIComponent(id)}`, { method: "DELETE" });
      await queryClient.invalidateQueries({ queryKey: KEYS });
    } catch (e) {
      toast(errorText(e), "error");
    }
  };
  return (
    <Card>
      <div className="mb-3 flex items-center justify-between">
        <h2 className="font-bold">کلیدهای API</h2>
        <Button onClick={start}>کلید جدید</Button>
      </div>
      <ListView query={keys} items={keys.data} empty={{ title: "کلیدی ساخته نشده", action: { label: "کلید جدید", onClick: start } }}>
        {(rows) => (
          <table className="w-full text-sm">
          <TableHead columns={["نام", "نوع", "شناسه", "دسترسی‌ها", "آخرین استفاده", ""]} />
          <tbody>
            {rows.map((k) => (
              <tr key={k.id} className="border-t">
                <td className="p-2">{k.name}</td>
                <td className="p-2">{k.kind === "public" ? <Badge tone="blue">عمومی</Badge> : <Badge>محرمانه</Badge>}</td>
                <td className="p-2">
                  <Code className="font-mono">{k.prefix}</Code>
                </td>
                <td className="p-2">{k.scopes.join("، ")}</td>
                <td className="p-2">{k.lastUsedAt ? formatJalali(k.lastUsedAt, "yyyy/MM/dd HH:mm") : "—"}</td>
                <td className="p-2">
                  <Button size="sm" variant="danger" onClick={() => void revoke(k.id)}>
                    ابطال
                  </Button>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
        )}
      </ListView>
      <NewKeyDialog key={round} open={open} catalog={catalog} onClose={() => setOpen(false)} onCreated={setCreated} />
      <SecretDialog
        open={created !== null}
        title="کلید ساخته شد"
        warning="این کلید فقط همین یک بار نمایش داده می‌شود."
        label="API Key"
        secret={created?.token ?? null}
        samples={created && created.kind !== "public" ? codeSamples(created.token) : undefined}
        onClose={() => setCreated(null)}
      />
    </Card>
  );
}

function WebhooksCard({ catalog }: { catalog: IntegrationsCatalog }) {
  const toast = useToast();
  const queryClient = useQueryClient();
  const hooks = useQuery(hooksQuery());
  const [open, setOpen] = useState(false);
  // A new round of the form starts empty.
  const [round, setRound] = useState(0);
  const [secret, setSecret] = useState<string | null>(null);
  const [shownId, setShownId] = useState<string | null>(null);

  const run = async (fn: () => Promise<unknown>, notice?: string) => {
    try {
      await fn();
      if (notice) toast(notice, "success");
      return true;
    } catch (e) {
      toast(errorText(e), "error");
      return false;
    }
  };
  const remove = async (id: string) => {
    if (!window.confirm("وب‌هوک حذف شود؟")) return;
    await run(async () => {
      await apiRequest(`/integrations/webhooks/${encodeURIComponent(id)}`, { method: "DELETE" });
      if (shownId === id) setShownId(null);
      await queryClient.invalidateQueries({ queryKey: HOOKS });
    });
  };
  const ping = async (id: string) => {
    if (await run(() => apiRequest(`/integrations/webhooks/${encodeURIComponent(id)}/ping`, { method: "POST" }), "رویداد آزمایشی ارسال شد")) setShownId(id);
  };
  const label = (e: string) => catalog.events[e] ?? e;
  return (
    <Card>
      <div className="mb-3 flex items-center justify-between">
        <h2 className="font-bold">وب‌هوک‌ها</h2>
        <Button
          onClick={() => {
            setRound((r) => r + 1);
            setOpen(true);
          }}
        >
          وب‌هوک جدید
        </Button>
      </div>
      <p className="mb-3 text-sm">
        هر رویداد با سرآیند <Code>X-Kelvaro-Signature</Code> (<Code>HMAC-SHA256</Code>) امضا می‌شود؛ ناموفق‌ها با فاصله افزایشی تا ۸ بار دوباره ارسال می‌شوند. نمونه بررسی امضا در{" "}
        <a href="/developers" target="_blank" rel="noopener noreferrer" className="text-[var(--kelvaro-primary-text)] underline">
          مستندات
        </a>
      </p>
      <ListView query={hooks} items={hooks.data?.filter((h) => h.isActive)} empty={{ title: "وب‌هوکی ثبت نشده" }}>
        {(rows) => (
          <table className="w-full text-sm">
          <TableHead columns={["نشانی", "رویدادها", ""]} />
          <tbody>
            {rows.map((h) => (
                <tr key={h.id} className="border-t">
                  <td className="p-2">
                    <Code>{h.url}</Code>
                  </td>
                  <td className="p-2">{h.events.map(label).join("، ")}</td>
                  <td className="flex gap-1 p-2">
                    <Button size="sm" variant="outline" onClick={() => setShownId(h.id)}>
                      ارسال‌ها
                    </Button>
                    <Button size="sm" variant="outline" onClick={() => void ping(h.id)}>
                      آزمایش
                    </Button>
                    <Button size="sm" variant="danger" onClick={() => void remove(h.id)}>
                      حذف
                    </Button>
                  </td>
                </tr>
              ))}
          </tbody>
        </table>
        )}
      </ListView>
      {shownId && <Deliveries webhookId={shownId} run={run} />}
      <NewHookDialog key={round} open={open} catalog={catalog} onClose={() => setOpen(false)} onSecret={setSecret} />
      <SecretDialog open={secret !== null} title="راز امضای وب‌هوک" warning="فقط همین یک بار نمایش داده می‌شود." label="راز امضا" secret={secret} onClose={() => setSecret(null)}>
        <p className="text-sm">
          API: <Code>{PUBLIC_API}</Code>
        </p>
      </SecretDialog>
    </Card>
  );
}

function Deliveries({ webhookId, run }: { webhookId: string; run: (fn: () => Promise<unknown>, notice?: string) => Promise<boolean> }) {
  const list = useQuery({
    ...deliveriesQuery(webhookId),
    refetchInterval: DELIVERIES_REFRESH_MS,
  });
  return (
    <div className="mt-4">
      <h3 className="mb-2 font-semibold">آخرین ارسال‌ها</h3>
      <ListView query={list} items={list.data} empty={{ title: "ارسالی نیست" }}>
        {(rows) => (
          <table className="w-full text-sm">
          <TableHead columns={["زمان", "رویداد", "پاسخ", "وضعیت", ""]} />
          <tbody>
            {rows.map((d) => (
              <tr key={d.id} className="border-t">
                <td className="p-2">{formatJalali(d.createdAt, "MM/dd HH:mm:ss")}</td>
                <td className="p-2">
                  <Code>{d.event}</Code>
                </td>
                <td className="p-2">{`${d.responseStatus == null ? "—" : toPersianDigits(d.responseStatus)}، ${toPersianDigits(d.attempts)} تلاش`}</td>
                <td className="p-2">
                  <StatusBadge value={d.status} map={DELIVERY_STATUS} />
                </td>
                <td className="p-2">
                  {d.status !== "delivered" && (
                    <Button size="sm" variant="outline" onClick={() => void run(() => apiRequest(`/integrations/deliveries/${encodeURIComponent(d.id)}/resend`, { method: "POST" }), "دوباره ارسال شد")}>
                      ارسال مجدد
                    </Button>
                  )}
                </td>
              </tr>
            ))}
          </tbody>
        </table>
        )}
      </ListView>
    </div>
  );
}
