"use client";

import Link from "next/link";
import { useEffect, useRef, useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { formatJalali } from "@/framework/value";
import { errorText } from "@/frame/api";
import { Badge, Button, Card, CodeInput, Field, PageHeader, ScopeAction, Spinner, cn, useToast, useBusyAction, QueryError } from "@/frame/ui";
import { CodeBlock } from "./CodeBlock";
import { ConnectionOptionsForm, DEFAULT_OPTIONS, type ConnectionOptions } from "./ConnectionOptionsForm";
import { connectionCode, connectionsQuery, createConnection, detectSite, shareConnection, testConnection } from "./queries";
import {
  CONNECTOR_CATALOGUE,
  MARKETPLACE_KINDS,
  PLUGIN_DOWNLOADS,
  PLUGIN_KINDS,
  PUBLIC_API,
  codeSamples,
  feedUrl,
  websiteScript,
  type ConnectorGroup,
  type ConnectorKind,
} from "./vocabulary";
import type { CreatedConnection } from "./model";

export const SITE_TYPE_LABELS: Record<string, string> = {
  woocommerce: "ووکامرس",
  wordpress: "وردپرس",
  opencart: "اپن‌کارت",
  prestashop: "پرستاشاپ",
  joomla: "جوملا",
  laravel: "لاراول",
  nextjs: "Next.js",
  shopify: "شاپیفای",
  unknown: "نامشخص",
};

const ROUTE_KINDS: Record<string, ConnectorKind> = {
  "wordpress-plugin": "woocommerce",
  "opencart-extension": "opencart",
  "prestashop-module": "prestashop",
  "sdk-php": "custom-api",
  "sdk-js": "custom-api",
  "universal-script": "universal-script",
};

/** The connector kind a recommended route of the detection stands for. */
export function kindForRoute(route: string | null | undefined): ConnectorKind {
  return (route && ROUTE_KINDS[route]) || "universal-script";
}

const GROUPS: { group: ConnectorGroup; title: string }[] = [
  { group: "site", title: "سایت شما" },
  { group: "dev", title: "برنامه‌نویسی" },
  { group: "market", title: "بازارگاه‌ها" },
  { group: "feed", title: "موتورهای قیمت" },
];

/** While a plug-in waits for its code, the connection list is asked again this often. */
export const PENDING_POLL_MS = 3000;

const needsAddress = (kind: ConnectorKind) => kind === "universal-script" || PLUGIN_KINDS.includes(kind);
const connectionHref = (id: string) => `/integrations/connection?id=${encodeURIComponent(id)}`;

/** /integrations/new: three steps, kind, options, install and test. */
export function NewConnectionPage() {
  const [step, setStep] = useState<1 | 2 | 3>(1);
  const [address, setAddress] = useState("");
  const [detectLine, setDetectLine] = useState<string | null>(null);
  const [kind, setKind] = useState<ConnectorKind | null>(null);
  const [askAddress, setAskAddress] = useState(false);
  const [apiBase, setApiBase] = useState("");
  const [token, setToken] = useState("");
  const [options, setOptions] = useState<ConnectionOptions>(DEFAULT_OPTIONS);
  const { busy, run } = useBusyAction();
  const [created, setCreated] = useState<CreatedConnection | null>(null);

  const detect = async () => {
    await run("detect", async () => {
      const r = await detectSite(address.trim());
      setKind(kindForRoute(r.recommended));
      setDetectLine(
        r.reachable
          ? `سایت شما ${SITE_TYPE_LABELS[r.type] ?? SITE_TYPE_LABELS.unknown} تشخیص داده شد. مسیر پیشنهادی انتخاب شد.`
          : "سایت در دسترس نبود؛ نوع اتصال را دستی انتخاب کنید.",
      );
    });
  };

  const toStep2 = () => {
    if (!kind) return;
    // Decided once on entering, so the field stays while it is typed into.
    setAskAddress(address.trim() === "" && needsAddress(kind));
    setStep(2);
  };

  const create = async () => {
    if (!kind) return;
    const site = address.trim();
    const body: Record<string, unknown> = { kind, siteUrl: site === "" ? null : site, options };
    if (MARKETPLACE_KINDS.includes(kind) && token.trim() !== "") body.secrets = { mode: "live", apiBase: apiBase.trim(), token: token.trim() };
    await run("create", async () => {
      const reply = await createConnection(body);
      setCreated(reply);
      setStep(3);
    });
  };

  const chosen = CONNECTOR_CATALOGUE.find((c) => c.kind === kind);
  return (
    <div className="space-y-4">
      <PageHeader title="اتصال به سایت من" description="سه قدم: نوع سایت ← انتخاب‌ها ← نصب و تست" />
      <ol className="flex gap-2 text-sm">
        {["۱. نوع سایت", "۲. چه چیزی همگام شود", "۳. نصب و تست"].map((label, i) => (
          <li key={label} aria-current={step === i + 1 ? "step" : undefined} className={cn("rounded-full px-3 py-1", step === i + 1 ? "bg-primary text-primary-fg" : "bg-gray-100 dark:bg-gray-800")}>
            {label}
          </li>
        ))}
      </ol>

      {step === 1 && (
        <>
          <Card>
            <Field label="نشانی سایت شما (اختیاری)">
              <CodeInput value={address} placeholder="example.com" onChange={(e) => setAddress(e.target.value)} />
            </Field>
            <Button className="mt-2" variant="outline" disabled={busy !== null || address.trim().length < 4} onClick={() => void detect()}>
              تشخیص خودکار
            </Button>
            {detectLine && <p className="mt-2 text-sm">{detectLine}</p>}
          </Card>
          {GROUPS.map((g) => (
            <section key={g.group}>
              <h2 className="mb-2 font-bold">{g.title}</h2>
              <div className="grid gap-2 md:grid-cols-3">
                {CONNECTOR_CATALOGUE.filter((c) => c.group === g.group).map((c) => (
                  <button
                    key={c.kind}
                    type="button"
                    aria-pressed={kind === c.kind}
                    onClick={() => setKind(c.kind)}
                    className={cn("rounded-xl border p-3 text-start", kind === c.kind ? "border-primary ring-2 ring-primary" : "border-gray-200 dark:border-gray-700")}
                  >
                    <div className="font-semibold">{c.title}</div>
                    <div className="text-sm text-gray-500 dark:text-gray-400">{c.description}</div>
                  </button>
                ))}
              </div>
            </section>
          ))}
          <Button disabled={!kind} onClick={toStep2}>
            ادامه
          </Button>
        </>
      )}

      {step === 2 && kind && (
        <Card>
          <h2 className="mb-3 font-bold">انتخاب‌های همگام‌سازی — {chosen?.title}</h2>
          <div className="space-y-3">
            {askAddress && (
              <Field label="نشانی سایت">
                <CodeInput value={address} placeholder="example.com" onChange={(e) => setAddress(e.target.value)} />
              </Field>
            )}
            {MARKETPLACE_KINDS.includes(kind) && (
              <>
                <p className="text-sm">اطلاعات API پنل فروشندگان را وارد کنید. اگر هنوز ندارید، خالی بگذارید تا در حالت آزمایشی متصل شود و بعداً از صفحه اتصال وارد کنید.</p>
                <Field label="نشانی API">
                  <CodeInput value={apiBase} onChange={(e) => setApiBase(e.target.value)} />
                </Field>
                <Field label="توکن فروشنده">
                  <CodeInput type="password" autoComplete="off" value={token} onChange={(e) => setToken(e.target.value)} />
                </Field>
              </>
            )}
            <ConnectionOptionsForm kind={kind} value={options} onChange={setOptions} />
          </div>
          <div className="mt-4 flex gap-2">
            <Button variant="outline" onClick={() => setStep(1)}>
              بازگشت
            </Button>
            <ScopeAction disabled={busy !== null || (needsAddress(kind) && address.trim().length < 4)} onClick={() => void create()}>
              ساخت اتصال
            </ScopeAction>
          </div>
        </Card>
      )}

      {step === 3 && created && kind && <InstallStep connection={created} kind={kind} label={chosen?.title ?? ""} />}
    </div>
  );
}

function InstallStep({ connection, kind, label }: { connection: CreatedConnection; kind: ConnectorKind; label: string }) {
  const toast = useToast();
  // The key is shown only now; it lives in this component and is never stored.
  const key = connection.apiKey?.token ?? "";
  const isPlugin = PLUGIN_KINDS.includes(kind);
  const isMarket = MARKETPLACE_KINDS.includes(kind);
  const [code, setCode] = useState<{ code: string; expiresAt: string } | null>(null);
  const [test, setTest] = useState<{ ok: boolean; message: string } | null>(null);
  const [share, setShare] = useState<{ url: string; expiresAt: string } | null>(null);
  const asked = useRef(false);

  const newCode = async () => {
    try {
      setCode(await connectionCode(connection.id));
    } catch (e) {
      toast(errorText(e), "error");
    }
  };
  useEffect(() => {
    if (!isPlugin || asked.current) return;
    asked.current = true;
    void newCode();
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [isPlugin]);

  const list = useQuery({
    ...connectionsQuery(),
    enabled: isPlugin,
    refetchInterval: (q) => (q.state.data?.find((c) => c.id === connection.id)?.status ?? "pending") === "pending" ? PENDING_POLL_MS : false,
  });
  const status = list.data?.find((c) => c.id === connection.id)?.status ?? connection.status;
  const connected = status === "active";

  const runTest = async () => {
    try {
      setTest(await testConnection(connection.id));
    } catch (e) {
      toast(errorText(e), "error");
    }
  };
  const makeShare = async () => {
    try {
      setShare(await shareConnection(connection.id, 3));
    } catch (e) {
      toast(errorText(e), "error");
    }
  };
  const feed = feedUrl(kind, key);

  return (
    <div className="grid gap-4 md:grid-cols-3">
      <Card className="space-y-3 md:col-span-2">
        {isPlugin && (
          <>
            <h2 className="font-bold">نصب</h2>
            <ol className="list-decimal space-y-3 ps-5">
              <li>
                افزونه را دانلود و در سایت نصب کنید.{" "}
                <a href={PLUGIN_DOWNLOADS[kind]} className="text-[var(--kelvaro-primary-text)] underline">
                  دانلود افزونه
                </a>
              </li>
              <li>
                در تنظیمات افزونه «اتصال کلوارو»، این کد را وارد کنید:
                <div dir="ltr" className="my-2 font-mono text-2xl tracking-[0.3em]" data-testid="connection-code">
                  {code?.code ?? "…"}
                </div>
                <Button size="sm" variant="outline" onClick={() => void newCode()}>
                  کد جدید
                </Button>
                {code && <span className="ms-2 text-sm">معتبر تا {formatJalali(code.expiresAt, "HH:mm")} — یک‌بار مصرف</span>}
              </li>
              <li>
                {connected ? (
                  <span className="text-green-700 dark:text-green-400">افزونه متصل شد؛ اولین همگام‌سازی آغاز شد.</span>
                ) : (
                  <span className="flex items-center gap-2">
                    <Spinner /> در انتظار وارد کردن کد در سایت…
                  </span>
                )}
                <QueryError query={list} />
              </li>
            </ol>
          </>
        )}
        {kind === "universal-script" && (
          <>
            <p>این کد را در قالب سایت (قبل از &lt;/body&gt;) قرار دهید؛ سپس با ویژگی‌های data-kelvaro هر جا قیمت، موجودی یا سبد خرید بخواهید نمایش دهید:</p>
            <CodeBlock label="HTML" code={websiteScript(key)} />
          </>
        )}
        {kind === "custom-api" && (
          <>
            <p>کلید API (فقط همین یک بار نمایش داده می‌شود؛ آن را امن نگه دارید):</p>
            <CodeBlock label="API Key" code={key} />
            <p>نمونه کد اتصال:</p>
            <CodeBlock label="نمونه کد" samples={codeSamples(key)} />
            <p className="text-sm">
              مستندات کامل:{" "}
              <a href="/developers" target="_blank" rel="noopener noreferrer" className="text-[var(--kelvaro-primary-text)] underline">
                پورتال توسعه‌دهندگان
              </a>
              {"، OpenAPI: "}
              <bdi dir="ltr" className="font-mono">{PUBLIC_API + "/openapi.json"}</bdi>
            </p>
          </>
        )}
        {feed && (
          <>
            <p>این نشانی فید را در پنل فروشندگان {label} ثبت کنید:</p>
            <CodeBlock label="نشانی فید" code={feed} />
          </>
        )}
        {isMarket && <p>کالاهای انتخابی در صف ارسال به {label} قرار گرفتند. سفارش‌ها هر ۵ دقیقه دریافت و به‌صورت فاکتور فروش با ثبت کارمزد ثبت می‌شوند.</p>}
      </Card>
      <div className="space-y-4">
        <Card className="space-y-2">
          <h2 className="font-bold">تست اتصال</h2>
          <Button disabled={isPlugin && !connected} onClick={() => void runTest()}>
            تست و اولین همگام‌سازی
          </Button>
          {test && <p className={test.ok ? "text-green-700 dark:text-green-400" : "text-red-600 dark:text-red-400"}>{test.message}</p>}
          <Link href={connectionHref(connection.id)} className="block text-sm text-[var(--kelvaro-primary-text)] underline">
            رفتن به صفحه اتصال
          </Link>
        </Card>
        {!isMarket && (
          <Card className="space-y-2">
            <h2 className="font-bold">ارسال برای برنامه‌نویس سایت</h2>
            <p className="text-sm">برنامه‌نویس فقط اطلاعات اتصال را می‌بیند، نه حساب شما. لینک ۳ روز اعتبار دارد.</p>
            <Button variant="outline" onClick={() => void makeShare()}>
              ساخت لینک
            </Button>
            {share && (
              <>
                <CodeBlock label="لینک" code={share.url} />
                <Badge tone="amber">معتبر تا {formatJalali(share.expiresAt)}</Badge>
              </>
            )}
          </Card>
        )}
      </div>
    </div>
  );
}
