"use client";

import { useState } from "react";
import { useRouter, useSearchParams } from "next/navigation";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { formatJalali } from "@/framework/value";
import { errorText } from "@/frame/api";
import { Button, Card, Code, CodeInput, Field, PageHeader, RecordView, ScopeAction, StatusBadge, cn, lazyPiece, usePreloadWhenIdle, useToast, useBusyAction, EmptyState } from "@/frame/ui";
import { ConnectionOptionsForm, type ConnectionOptions } from "./ConnectionOptionsForm";
import type { SyncLogEntry } from "./ConnectionTabs";
import { CONNECTION_STATUS, FEED_FILES, MARKETPLACE_KINDS, PLUGIN_KINDS, PUBLIC_API, type ConnectorKind } from "./vocabulary";
import { connectionsQuery, connectionsWritten, deleteConnection, makeConnectionCode, pollOrders, queueFullSync, saveConnectionOptions, saveConnectionSecrets, setConnectionStatus, testConnection } from "./queries";
import type { ConnectionWithOptions } from "./model";
export type { ConnectionWithOptions } from "./model";

export type { SyncLogEntry };

// The tabs other than the settings come once the page is idle, or when first chosen.
const LogTab = lazyPiece(() => import("./ConnectionTabs").then((m) => m.LogTab));
const DiffTab = lazyPiece(() => import("./ConnectionTabs").then((m) => m.DiffTab));
const MatchTab = lazyPiece(() => import("./ConnectionTabs").then((m) => m.MatchTab));

/** Kinds that offer a full synchronisation: the shop platform and the marketplaces. */
export function offersFullSync(kind: string): boolean {
  return !["torob", "emalls", "custom-api", "universal-script", "opencart", "prestashop"].includes(kind);
}
export function offersOrderPoll(kind: string): boolean {
  return kind === "woocommerce" || MARKETPLACE_KINDS.includes(kind as ConnectorKind);
}

/** /integrations/connection?id=: one connection's options, log, differences and product matching. */
export function ConnectionPage() {
  const id = useSearchParams().get("id") ?? "";
  const list = useQuery(connectionsQuery());
  return (
    <RecordView query={list}>
      {(rows) => {
        const connection = rows.find((c) => c.id === id);
        return connection ? <ConnectionView connection={connection} /> : <NoConnection />;
      }}
    </RecordView>
  );
}

/** An address whose connection is not in the list (removed, or a link cut short): said, with the way back. */
function NoConnection() {
  return (
    <div className="space-y-4">
      <PageHeader title="اتصال فروشگاه" />
      <Card>
        <EmptyState
          title="اتصال یافت نشد"
          description="این اتصال حذف شده یا پیوند ناقص است؛ اتصال را از فهرست اتصال‌ها انتخاب کنید یا اتصال تازه بسازید."
          action={{ label: "اتصال به سایت و فروشگاه‌ها", href: "/integrations" }}
        />
      </Card>
    </div>
  );
}

/** Asks the list of connections again after a change to one of them. */
function useRefreshConnections() {
  const queryClient = useQueryClient();
  return () => connectionsWritten(queryClient);
}

function ConnectionView({ connection: c }: { connection: ConnectionWithOptions }) {
  const toast = useToast();
  const { run } = useBusyAction();
  const qc = useQueryClient();
  const refresh = useRefreshConnections();
  const kind = c.kind as ConnectorKind;
  const tabs = ["تنظیمات", "لاگ همگام‌سازی", ...(kind === "woocommerce" ? ["گزارش اختلاف", "تطبیق کالاهای سایت"] : [])];
  const [tab, setTab] = useState(tabs[0]);
  usePreloadWhenIdle(LogTab, DiffTab, MatchTab);

  const test = async () => {
    try {
      const r = await testConnection(c.id);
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
                <Code kind="link">{c.siteUrl}</Code>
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
                    await queueFullSync(qc, c.id);
                    return "همگام‌سازی کامل در صف قرار گرفت";
                  })}>
                همگام‌سازی کامل
              </Button>
            )}
            {offersOrderPoll(kind) && (
              <Button variant="outline" onClick={() => void run("poll", async () => {
                    await pollOrders(qc, c.id);
                    return "دریافت سفارش‌ها آغاز شد";
                  })}>
                دریافت سفارش‌ها
              </Button>
            )}
            <Button variant="outline" onClick={() => void run("pause", async () => {
                  await setConnectionStatus(qc, c.id, paused ? "active" : "paused");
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
      {tab === "تنظیمات" && <SettingsTab connection={c} />}
      {tab === "لاگ همگام‌سازی" && <LogTab connection={c} />}
      {tab === "گزارش اختلاف" && <DiffTab connectionId={c.id} />}
      {tab === "تطبیق کالاهای سایت" && <MatchTab connectionId={c.id} />}
    </div>
  );
}

function SettingsTab({ connection: c }: { connection: ConnectionWithOptions }) {
  const { run } = useBusyAction();
  const qc = useQueryClient();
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
              await saveConnectionOptions(qc, c.id, options);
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
                  const r = await makeConnectionCode(qc, c.id);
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
                  await saveConnectionSecrets(qc, c.id, { mode: "live", apiBase: apiBase.trim(), token: token.trim() });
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
                await deleteConnection(qc, c.id);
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
