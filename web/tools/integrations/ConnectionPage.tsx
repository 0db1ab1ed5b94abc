"use client";

import { useState } from "react";
import { useRouter, useSearchParams } from "next/navigation";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { formatJalali, toPersianDigits, toggleInList } from "@/framework/value";
import { apiRequest, errorText } from "@/frame/api";
import { Button, Card, Code, CodeInput, EmptyState, ErrorState, Field, Input, ListView, PageHeader, RecordView, ScopeAction, Select, StatusBadge, TableHead, cn, useToast, useBusyAction } from "@/frame/ui";
import { ConnectionOptionsForm, type ConnectionOptions } from "./ConnectionOptionsForm";
import type { Connection } from "./IntegrationsPage";
import { CONNECTION_STATUS, FEED_FILES, MARKETPLACE_KINDS, PLUGIN_KINDS, PUBLIC_API, siteAddressText, type ConnectorKind } from "./vocabulary";
import { connectionsQuery, integrationKeys, syncLogQuery } from "./queries";

export interface SyncLogEntry {
  id: string;
  createdAt: string;
  direction: string;
  message?: string | null;
  action: string;
  attempts: number;
  status: string;
  entityId?: string | null;
}
interface Mismatch {
  itemId: string;
  name: string;
  sku: string;
  localPrice: string | number;
  remotePrice: string | number;
  localStock: string | number | null;
  remoteStock: string | number | null;
}
interface DiffReport {
  checked: number;
  mismatches: Mismatch[];
}
interface MatchCandidate {
  remote: { remoteId: string; name: string; sku: string };
  item: { id: string; name: string; code: string } | null;
  by: "sku" | "barcode" | "name" | null;
  confident: boolean;
}

export const LOG_STATUS = {
  ok: { label: "موفق", tone: "green" },
  dead: { label: "ناموفق", tone: "red" },
  error: { label: "خطا", tone: "red" },
  skipped: { label: "بدون تغییر", tone: "neutral" },
} as const;
const MATCH_BY: Record<string, string> = { sku: "SKU", barcode: "بارکد", name: "نام (مشکوک)" };
export const LOGS_REFRESH_MS = 15_000;

/** Kinds that offer a full synchronisation: the shop platform and the marketplaces. */
export function offersFullSync(kind: string): boolean {
  return !["torob", "emalls", "custom-api", "universal-script", "opencart", "prestashop"].includes(kind);
}
export function offersOrderPoll(kind: string): boolean {
  return kind === "woocommerce" || MARKETPLACE_KINDS.includes(kind as ConnectorKind);
}

export type ConnectionWithOptions = Connection & { options?: ConnectionOptions | null };

/** /integrations/connection?id=: one connection's options, log, differences and product matching. */
export function ConnectionPage() {
  const id = useSearchParams().get("id") ?? "";
  const list = useQuery(connectionsQuery());
  return (
    <RecordView query={list}>
      {(rows) => {
        const connection = rows.find((c) => c.id === id);
        return connection ? <ConnectionView connection={connection} /> : <ErrorState message="اتصال یافت نشد" />;
      }}
    </RecordView>
  );
}

/** Asks the list of connections again after a change to one of them. */
function useRefreshConnections() {
  const queryClient = useQueryClient();
  return () => queryClient.invalidateQueries({ queryKey: integrationKeys.connections });
}

function ConnectionView({ connection: c }: { connection: ConnectionWithOptions }) {
  const toast = useToast();
  const { run } = useBusyAction();
  const refresh = useRefreshConnections();
  const path = `/integrations/connections/${encodeURIComponent(c.id)}`;
  const kind = c.kind as ConnectorKind;
  const tabs = ["تنظیمات", "لاگ همگام‌سازی", ...(kind === "woocommerce" ? ["گزارش اختلاف", "تطبیق کالاهای سایت"] : [])];
  const [tab, setTab] = useState(tabs[0]);

  const test = async () => {
    try {
      const r = await apiRequest<{ ok: boolean; message: string }>(path + "/test", { method: "POST" });
      toast(r.message, r.ok ? "success" : "error");
    } catch (e) {
      toast(errorText(e), "error");
    }
    await refresh();
  };
  const paused = c.status === "paused";
  return (
    <div className="space-y-4">
      <PageHeader
        title={c.name}
        description={
          <>
            {c.label}
            {c.siteUrl && (
              <>
                {"، "}
                <Code>{siteAddressText(c.siteUrl)}</Code>
              </>
            )}
          </>
        }
        actions={
          <>
            <Button variant="outline" onClick={() => void test()}>
              تست اتصال
            </Button>
            {offersFullSync(kind) && (
              <Button variant="outline" onClick={() => void run("sync", async () => {
                    await apiRequest(path + "/sync", { method: "POST" });
                    await refresh();
                    return "همگام‌سازی کامل در صف قرار گرفت";
                  })}>
                همگام‌سازی کامل
              </Button>
            )}
            {offersOrderPoll(kind) && (
              <Button variant="outline" onClick={() => void run("poll", async () => {
                    await apiRequest(path + "/poll", { method: "POST" });
                    await refresh();
                    return "دریافت سفارش‌ها آغاز شد";
                  })}>
                دریافت سفارش‌ها
              </Button>
            )}
            <Button variant="outline" onClick={() => void run("pause", async () => {
                  await apiRequest(path, { method: "PATCH", body: { status: paused ? "active" : "paused" } });
                  await refresh();
                  return "انجام شد";
                })}>
              {paused ? "ادامه" : "توقف"}
            </Button>
          </>
        }
      />
      <div className="flex flex-wrap items-center gap-3 text-sm">
        <StatusBadge value={c.status} map={CONNECTION_STATUS} />
        {c.lastSyncAt && <span>آخرین همگام‌سازی {formatJalali(c.lastSyncAt, "yyyy/MM/dd HH:mm")}</span>}
        {c.lastError && <span className="text-red-600">{c.lastError}</span>}
      </div>
      <div role="tablist" className="flex gap-2 border-b">
        {tabs.map((t) => (
          <button key={t} type="button" role="tab" aria-selected={tab === t} onClick={() => setTab(t)} className={cn("px-3 py-2", tab === t && "border-b-2 border-primary font-semibold")}>
            {t}
          </button>
        ))}
      </div>
      {tab === "تنظیمات" && <SettingsTab connection={c} path={path} />}
      {tab === "لاگ همگام‌سازی" && <LogTab connection={c} path={path} />}
      {tab === "گزارش اختلاف" && <DiffTab path={path} />}
      {tab === "تطبیق کالاهای سایت" && <MatchTab path={path} />}
    </div>
  );
}

function SettingsTab({ connection: c, path }: { connection: ConnectionWithOptions; path: string }) {
  const { run } = useBusyAction();
  const refresh = useRefreshConnections();
  const router = useRouter();
  const kind = c.kind as ConnectorKind;
  // Copied once: later refreshes of the list must not overwrite what is being edited.
  const [options, setOptions] = useState<ConnectionOptions>(() => c.options ?? {});
  const [code, setCode] = useState<string | null>(null);
  const [apiBase, setApiBase] = useState("");
  const [token, setToken] = useState("");
  const file = FEED_FILES[kind];
  return (
    <div className="grid gap-4 md:grid-cols-3">
      <Card className="md:col-span-2">
        <h2 className="mb-3 font-bold">انتخاب‌های همگام‌سازی</h2>
        <ConnectionOptionsForm kind={kind} value={options} onChange={setOptions} />
        <ScopeAction className="mt-3" onClick={() => void run("options", async () => {
              await apiRequest(path, { method: "PATCH", body: { options } });
              await refresh();
              return "ذخیره شد؛ همگام‌سازی کامل آغاز شد";
            })}>
          ذخیره
        </ScopeAction>
      </Card>
      <div className="space-y-4">
        {PLUGIN_KINDS.includes(kind) && (
          <Card className="space-y-2">
            <h2 className="font-bold">کد اتصال افزونه</h2>
            <p className="text-sm">برای اتصال دوباره یا انتقال سایت، کد جدید بگیرید.</p>
            {code && (
              <div dir="ltr" className="font-mono text-2xl tracking-[0.3em]">
                {code}
              </div>
            )}
            <Button
              variant="outline"
              onClick={() =>
                void run("code", async () => {
                  const r = await apiRequest<{ code: string; expiresAt: string }>(path + "/code", { method: "POST" });
                  await refresh();
                  setCode(r.code);
                })
              }
            >
              کد اتصال جدید
            </Button>
          </Card>
        )}
        {file && (
          <Card className="space-y-2">
            <h2 className="font-bold">نشانی فید</h2>
            <p className="text-sm">
              کلید عمومی این اتصال در بخش «API و وب‌هوک» است؛ نشانی: <Code>{`${PUBLIC_API}/feeds/${file}?key=…`}</Code>
            </p>
          </Card>
        )}
        {MARKETPLACE_KINDS.includes(kind) && (
          <Card className="space-y-2">
            <h2 className="font-bold">اطلاعات API بازارگاه</h2>
            <Field label="نشانی API">
              <CodeInput value={apiBase} onChange={(e) => setApiBase(e.target.value)} />
            </Field>
            <Field label="توکن فروشنده">
              <CodeInput type="password" autoComplete="off" value={token} onChange={(e) => setToken(e.target.value)} />
            </Field>
            <Button
              disabled={apiBase.trim() === "" || token.trim() === ""}
              onClick={() =>
                void run("secrets", async () => {
                  await apiRequest(path, { method: "PATCH", body: { secrets: { mode: "live", apiBase: apiBase.trim(), token: token.trim() } } });
                  await refresh();
                  // The token is not kept on the page once the service has it.
                  setToken("");
                  return "ذخیره شد";
                })
              }
            >
              ذخیره و خروج از حالت آزمایشی
            </Button>
          </Card>
        )}
        <Card className="space-y-2">
          <h2 className="font-bold">حذف اتصال</h2>
          <p className="text-sm">کلیدها و نگاشت‌ها حذف می‌شود؛ فاکتورها و سفارش‌های ثبت‌شده باقی می‌مانند.</p>
          <Button
            variant="danger"
            onClick={async () => {
              if (!window.confirm("اتصال حذف شود؟")) return;
              const done = await run("delete", async () => {
                await apiRequest(path, { method: "DELETE" });
                await refresh();
              });
              if (done) router.replace("/integrations");
            }}
          >
            حذف
          </Button>
        </Card>
      </div>
    </div>
  );
}

function LogTab({ connection: c, path }: { connection: Connection; path: string }) {
  const { run } = useBusyAction();
  const [search, setSearch] = useState("");
  const [status, setStatus] = useState("");
  const logs = useQuery({
    ...syncLogQuery(c.id, search, status),
    refetchInterval: LOGS_REFRESH_MS,
  });
  return (
    <Card className="space-y-3">
      <div className="flex gap-2">
        <Input aria-label="جستجو در پیام یا شناسه" placeholder="جستجو در پیام یا شناسه" value={search} onChange={(e) => setSearch(e.target.value)} />
        <Select aria-label="وضعیت" value={status} onChange={(e) => setStatus(e.target.value)}>
          <option value="">همه</option>
          <option value="ok">موفق</option>
          <option value="dead">ناموفق</option>
          <option value="error">خطا</option>
        </Select>
      </div>
      <ListView query={logs} items={logs.data} empty={{ title: "لاگی نیست" }}>
        {(rows) => (
          <table className="w-full text-sm">
          <TableHead columns={["زمان", "جهت", "شرح", "وضعیت", ""]} />
          <tbody>
            {rows.map((l) => (
              <tr key={l.id} className="border-t">
                <td className="p-2">{formatJalali(l.createdAt, "MM/dd HH:mm:ss")}</td>
                <td className="p-2">{l.direction === "out" ? "به سایت" : "از سایت"}</td>
                <td className="p-2">
                  {l.message ?? l.action}
                  {l.attempts > 1 && ` (تلاش ${toPersianDigits(l.attempts)})`}
                </td>
                <td className="p-2">
                  <StatusBadge value={l.status} map={LOG_STATUS} />
                </td>
                <td className="p-2">
                  {(l.status === "dead" || l.status === "error") && l.entityId && (
                    <Button size="sm" variant="outline" onClick={() => void run("resend", async () => {
                        await apiRequest(`/integrations/logs/${encodeURIComponent(l.id)}/resend`, { method: "POST" });
                        return "دوباره در صف قرار گرفت";
                      })}>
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
    </Card>
  );
}

const raw = (v: string | number | null) => (v === null ? "—" : toPersianDigits(String(v)));

function DiffTab({ path }: { path: string }) {
  const { run } = useBusyAction();
  const [report, setReport] = useState<DiffReport | null>(null);
  const [ticked, setTicked] = useState<string[]>([]);
  const ask = () =>
    run("diff", async () => {
      const r = await apiRequest<DiffReport>(path + "/diff");
      setReport(r);
      setTicked([]);
    });
  const fix = () => {
    const itemIds = ticked.length > 0 ? ticked : (report?.mismatches ?? []).map((m) => m.itemId);
    void run("fix", async () => {
      await apiRequest(path + "/fix", { method: "POST", body: { itemIds } });
      return "اصلاح در صف قرار گرفت";
    });
  };
  return (
    <Card className="space-y-3">
      <Button variant="outline" onClick={() => void ask()}>
        بررسی اختلاف
      </Button>
      {report &&
        (report.mismatches.length === 0 ? (
          <EmptyState title={`${toPersianDigits(report.checked)} کالا بررسی شد؛ اختلافی نیست`} />
        ) : (
          <>
            <table className="w-full text-sm">
              <TableHead columns={["", "کالا", "قیمت نرم‌افزار", "قیمت سایت", "موجودی نرم‌افزار", "موجودی سایت"]} />
              <tbody>
                {report.mismatches.map((m) => (
                  <tr key={m.itemId} className="border-t">
                    <td className="p-2">
                      <input type="checkbox" aria-label={`انتخاب ${m.name}`} checked={ticked.includes(m.itemId)} onChange={() => setTicked((t) => toggleInList(t, m.itemId))} />
                    </td>
                    <td className="p-2">
                      {m.name} <Code>{m.sku}</Code>
                    </td>
                    <td className="p-2">{raw(m.localPrice)}</td>
                    <td className={cn("p-2", String(m.remotePrice) !== String(m.localPrice) && "text-red-600")}>{raw(m.remotePrice)}</td>
                    <td className="p-2">{raw(m.localStock)}</td>
                    <td className={cn("p-2", String(m.remoteStock) !== String(m.localStock) && "text-red-600")}>{raw(m.remoteStock)}</td>
                  </tr>
                ))}
              </tbody>
            </table>
            <Button onClick={fix}>{ticked.length > 0 ? `اصلاح ${toPersianDigits(ticked.length)} مورد` : "اصلاح همه"}</Button>
          </>
        ))}
    </Card>
  );
}

function MatchTab({ path }: { path: string }) {
  const { run } = useBusyAction();
  const [candidates, setCandidates] = useState<MatchCandidate[] | null>(null);
  // site product id → item id
  const [pairs, setPairs] = useState<Record<string, string>>({});
  const ask = () =>
    run("match", async () => {
      const r = await apiRequest<MatchCandidate[]>(path + "/match");
      setCandidates(r);
      setPairs(Object.fromEntries(r.filter((m) => m.item && m.confident).map((m) => [m.remote.remoteId, m.item!.id])));
    });
  const confirm = async () => {
    const body = { pairs: Object.entries(pairs).map(([remoteId, itemId]) => ({ remoteId, itemId })) };
    const matched = await run("confirm", async () => {
      const r = await apiRequest<{ matched: number }>(path + "/match", { method: "POST", body });
      return `${toPersianDigits(r.matched)} کالا متصل شد`;
    });
    if (matched) await ask();
  };
  const count = Object.keys(pairs).length;
  return (
    <Card className="space-y-3">
      <p className="text-sm">کالاهای فعلی سایت با SKU، بارکد یا نام به کالاهای نرم‌افزار تطبیق داده می‌شوند. موارد «مشکوک» را بررسی و تأیید کنید.</p>
      <div className="flex gap-2">
        <Button variant="outline" onClick={() => void ask()}>
          دریافت کالاهای سایت
        </Button>
        {count > 0 && <Button onClick={() => void confirm()}>{`تأیید ${toPersianDigits(count)} تطبیق`}</Button>}
      </div>
      {candidates &&
        (candidates.length === 0 ? (
          <EmptyState title="همه کالاهای سایت تطبیق داده شده‌اند" />
        ) : (
          <table className="w-full text-sm">
            <TableHead columns={["", "کالای سایت", "کالای نرم‌افزار", "روش"]} />
            <tbody>
              {candidates.map((m) => (
                <tr key={m.remote.remoteId} className="border-t" data-testid={`match-${m.remote.remoteId}`}>
                  <td className="p-2">
                    {m.item && (
                      <input
                        type="checkbox"
                        aria-label="تأیید"
                        checked={m.remote.remoteId in pairs}
                        onChange={() =>
                          setPairs((p) => {
                            const next = { ...p };
                            if (m.remote.remoteId in next) delete next[m.remote.remoteId];
                            else next[m.remote.remoteId] = m.item!.id;
                            return next;
                          })
                        }
                      />
                    )}
                  </td>
                  <td className="p-2">
                    {m.remote.name} <Code>{m.remote.sku}</Code>
                  </td>
                  <td className="p-2">
                    {m.item ? (
                      <>
                        {m.item.name} <Code>{m.item.code}</Code>
                      </>
                    ) : (
                      "بدون تطابق"
                    )}
                  </td>
                  <td className="p-2">
                    {m.by ? (
                      <StatusBadge value={m.by} map={{ [m.by]: { label: MATCH_BY[m.by] ?? m.by, tone: m.confident ? "green" : "amber" } }} />
                    ) : (
                      "—"
                    )}
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        ))}
    </Card>
  );
}
