"use client";

import Link from "next/link";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { formatJalali, toPersianDigits } from "@/framework/value";
import { EDITION, PUBLIC_WIDGETS, type ArchetypeCode, type PublicWidgetKey } from "@/framework/edition";
import { errorText } from "@/frame/api";
import { useSession } from "@/frame/session";
import { publicUrl } from "@/frame/platform";
import { Button, Card, Code, ListView, Money, PageHeader, PublicLink, StatusBadge, Th, copyToClipboard, useToast } from "@/frame/ui";
import { safeExternalUrl } from "@/tools/public";
import { CONNECTION_STATUS, siteAddressText } from "./vocabulary";
import { channelReportQuery, connectionsQuery, grantsQuery, revokeGrant } from "./queries";
import type { Connection } from "./model";
export type { Connection, ChannelRow, OAuthGrant } from "./model";

export { CONNECTIONS_KEY } from "./queries";
export const CONNECTIONS_REFRESH_MS = 30_000;

/**
 * The widgets a business can embed: the edition's, then every widget of an
 * enabled archetype, without repeats; only those whose archetype is enabled
 * (or that need none) stay.
 */
export function widgetKeys(editionWidgets: readonly PublicWidgetKey[], enabled: readonly ArchetypeCode[]): PublicWidgetKey[] {
  const all = Object.keys(PUBLIC_WIDGETS) as PublicWidgetKey[];
  const candidates = [...editionWidgets, ...all.filter((k) => PUBLIC_WIDGETS[k].archetype !== null && enabled.includes(PUBLIC_WIDGETS[k].archetype as ArchetypeCode))];
  const unique = Array.from(new Set(candidates));
  return unique.filter((k) => {
    const arch = PUBLIC_WIDGETS[k].archetype as ArchetypeCode | null;
    return arch === null || enabled.includes(arch);
  });
}

/** The embed code of a public page's address (`publicUrl`), its attributes escaped by the DOM. */
export function embedCode(url: string, title: string): string {
  const iframe = document.createElement("iframe");
  iframe.setAttribute("src", url);
  iframe.setAttribute("style", "width:100%;min-height:640px;border:0");
  iframe.setAttribute("loading", "lazy");
  iframe.setAttribute("title", title);
  return iframe.outerHTML;
}

/** /integrations: connections and their health, embeddable widgets, connected apps, sales by channel. */
export function IntegrationsPage() {
  const { tenantId, archetypes, can } = useSession();
  const connections = useQuery({
    ...connectionsQuery(),
    refetchInterval: CONNECTIONS_REFRESH_MS,
  });
  return (
    <div className="space-y-6">
      <PageHeader
        title="اتصال به سایت و فروشگاه‌ها"
        description="موجودی، قیمت و سفارش‌ها خودکار و دوطرفه با سایت، بازارگاه‌ها و موتورهای قیمت همگام می‌شوند"
        actions={
          <>
            <Link href="/integrations/developers" className="rounded-lg border px-3 py-2 text-sm">
              API و وب‌هوک
            </Link>
            <Link href="/integrations/new" className="rounded-lg bg-primary px-3 py-2 text-sm text-primary-fg">
              اتصال جدید
            </Link>
          </>
        }
      />
      <ListView
        query={connections}
        items={connections.data}
        empty={{
          title: "هنوز به سایتی وصل نشده‌اید",
          description: "سایت وردپرسی، سایت اختصاصی، دیجی‌کالا، باسلام یا ترب — خودتان در چند دقیقه وصل کنید.",
          action: (
            <Link href="/integrations/new" className="rounded-lg bg-primary px-3 py-2 text-sm text-primary-fg">
              اتصال به سایت من
            </Link>
          ),
        }}
      >
        {(rows) => (
          <div className="grid gap-3 md:grid-cols-2">
            {rows.map((c) => (
              <ConnectionCard key={c.id} connection={c} />
            ))}
          </div>
        )}
      </ListView>
      {tenantId && <WidgetsCard tenantId={tenantId} archetypes={archetypes} />}
      <GrantsCard />
      {can("reports.sales") && <ChannelReport />}
    </div>
  );
}

function ConnectionCard({ connection: c }: { connection: Connection }) {
  const ok = c.last24h?.ok ?? 0;
  const failed = (c.last24h?.dead ?? 0) + (c.last24h?.error ?? 0);
  return (
    <Link href={`/integrations/connection?id=${encodeURIComponent(c.id)}`} className="block rounded-xl border bg-white p-4 shadow-sm hover:border-primary dark:bg-gray-900">
      <div className="flex items-center justify-between gap-2">
        <span className="font-semibold">{c.name}</span>
        <StatusBadge value={c.status} map={CONNECTION_STATUS} />
      </div>
      <div className="text-sm text-gray-500 dark:text-gray-400">
        {c.label}
        {c.siteUrl && (
          <>
            {"، "}
            <Code>{siteAddressText(c.siteUrl)}</Code>
          </>
        )}
      </div>
      <div className="text-sm">آخرین همگام‌سازی: {c.lastSyncAt ? formatJalali(c.lastSyncAt, "yyyy/MM/dd HH:mm") : "—"}</div>
      <div className="text-sm">
        ۲۴ ساعت اخیر: {toPersianDigits(ok)} موفق
        {failed > 0 && `، ${toPersianDigits(failed)} خطا`}
      </div>
      {c.lastError && <p className="line-clamp-2 text-sm text-red-600">{c.lastError}</p>}
    </Link>
  );
}

function WidgetsCard({ tenantId, archetypes }: { tenantId: string; archetypes: readonly ArchetypeCode[] }) {
  const toast = useToast();
  const keys = widgetKeys((EDITION.integrations?.widgets ?? []) as PublicWidgetKey[], archetypes);
  return (
    <Card>
      <h2 className="mb-1 font-bold">ابزارک‌های سایت</h2>
      <p className="mb-3 text-sm text-gray-500 dark:text-gray-400">این بخش‌ها را بدون برنامه‌نویسی در سایت یا صفحه اینستاگرام خود قرار دهید؛ داده‌ها مستقیم از همین برنامه خوانده می‌شود.</p>
      <div className="space-y-4">
        {keys.map((key) => {
          const widget = PUBLIC_WIDGETS[key];
          if (!widget.path) {
            return (
              <div key={key}>
                <div className="font-semibold">{widget.label}</div>
                <Link href="/integrations/new" className="text-sm text-[var(--kelvaro-primary-text)] underline">
                  اتصال سایت (افزونه یا اسکریپت جهانی)
                </Link>
              </div>
            );
          }
          const url = publicUrl(widget.path, { t: tenantId });
          if (url === null) {
            return (
              <div key={key}>
                <div className="font-semibold">{widget.label}</div>
                <p className="text-sm">
                  <PublicLink url={null} />
                </p>
              </div>
            );
          }
          const code = embedCode(url, EDITION.name.fa);
          return (
            <div key={key} className="space-y-2">
              <div className="font-semibold">{widget.label}</div>
              <textarea readOnly dir="ltr" aria-label={`کد جاسازی ${widget.label}`} value={code} onFocus={(e) => e.currentTarget.select()} className="w-full rounded border p-2 font-mono text-xs" rows={3} />
              <div className="flex gap-2">
                <Button
                  size="sm"
                  variant="outline"
                  onClick={async () => {
                    if (await copyToClipboard(code)) toast("کد جاسازی کپی شد", "success");
                    else toast("کپی خودکار ممکن نشد؛ کد را انتخاب و کپی کنید", "error");
                  }}
                >
                  کپی کد
                </Button>
                <a href={url} target="_blank" rel="noopener noreferrer" className="rounded-lg border px-3 py-1 text-sm">
                  پیش‌نمایش
                </a>
              </div>
            </div>
          );
        })}
      </div>
    </Card>
  );
}

function GrantsCard() {
  const toast = useToast();
  const queryClient = useQueryClient();
  const grants = useQuery(grantsQuery());
  if (!grants.data || grants.data.length === 0) return null;
  const revoke = async (id: string) => {
    if (!window.confirm("دسترسی این اپ لغو شود؟")) return;
    try {
      await revokeGrant(queryClient, id);
    } catch (e) {
      toast(errorText(e), "error");
    }
  };
  return (
    <Card>
      <h2 className="mb-3 font-bold">اپ‌های متصل (اتصال با کلوارو)</h2>
      <table className="w-full text-sm">
        <thead>
          <tr>
            <th className="p-2 text-start">اپ</th>
            <th className="p-2 text-start">دسترسی‌ها</th>
            <th className="p-2 text-start">از</th>
            <Th className="bg-transparent p-2 dark:bg-transparent" />
          </tr>
        </thead>
        <tbody>
          {grants.data.map((g) => {
            const website = safeExternalUrl(g.app.website);
            return (
              <tr key={g.id} className="border-t">
                <td className="p-2">
                  {g.app.name}
                  {g.app.website && (
                    <div dir="ltr" className="text-xs text-gray-500 dark:text-gray-400">
                      {website ? (
                        <a href={website} target="_blank" rel="noopener noreferrer">
                          {g.app.website}
                        </a>
                      ) : (
                        g.app.website
                      )}
                    </div>
                  )}
                </td>
                <td className="p-2">
                  <Code>{g.scopes.join(" ")}</Code>
                </td>
                <td className="p-2">{formatJalali(g.createdAt)}</td>
                <td className="p-2">
                  <Button size="sm" variant="danger" onClick={() => void revoke(g.id)}>
                    لغو دسترسی
                  </Button>
                </td>
              </tr>
            );
          })}
        </tbody>
      </table>
    </Card>
  );
}

function ChannelReport() {
  const report = useQuery(channelReportQuery());
  if (!report.data || report.data.length === 0) return null;
  return (
    <Card>
      <h2 className="mb-3 font-bold">فروش ۳۰ روز اخیر به تفکیک کانال</h2>
      <table className="w-full text-sm">
        <thead>
          <tr>
            <th className="p-2 text-start">کانال</th>
            <th className="p-2 text-start">تعداد فاکتور</th>
            <th className="p-2 text-start">مبلغ</th>
          </tr>
        </thead>
        <tbody>
          {report.data.map((r) => (
            <tr key={r.channel} className="border-t">
              <td className="p-2">{r.label}</td>
              <td className="p-2">{toPersianDigits(r.count)}</td>
              <td className="p-2">
                <Money value={r.total} />
              </td>
            </tr>
          ))}
        </tbody>
      </table>
    </Card>
  );
}
