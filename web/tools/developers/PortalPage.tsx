"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { Badge, Button, Card, ErrorState, Field, Input, LoadingState, Textarea, cn, type BadgeTone, useBusyAction } from "@/frame/ui";
import { PublicShell } from "@/tools/public";
import { CodeBlock } from "@/tools/integrations/CodeBlock";
import { KEY_PREFIXES, PUBLIC_API, codeSamples } from "@/tools/integrations/vocabulary";
import {
  DOCS_FAILED,
  declaredParameters,
  groupOperations,
  initialBody,
  plainDescription,
  readDevKey,
  sendConsole,
  writeDevKey,
  type ConsoleReply,
  type OpenApiDocument,
  type OperationEntry,
} from "./console";
import { openApiQuery } from "./queries";
import { SIGNATURE_SAMPLES } from "./signatureSamples";

const METHOD_TONES: Record<string, BadgeTone> = { get: "blue", post: "green", patch: "amber", delete: "red" };

export const SDKS: readonly { command: string; platforms: string }[] = [
  { command: "npm i @kelvaroapps/sdk", platforms: "Node.js، Next.js، React hooks" },
  { command: "composer require kelvaroapps/sdk", platforms: "PHP و Laravel" },
  { command: "pip install kelvaroapps", platforms: "Django، Flask" },
  { command: "dotnet add package KelvaroApps.Sdk", platforms: "ASP.NET Core" },
];

export function MethodBadge({ method }: { method: string }) {
  return (
    <span dir="ltr" className="font-mono">
      <Badge tone={METHOD_TONES[method.toLowerCase()] ?? "neutral"}>{method.toUpperCase()}</Badge>
    </span>
  );
}

/** /developers: the public API's reference with a console, for website developers. */
export function DeveloperPortalPage() {
  const docs = useQuery({ ...openApiQuery(), retry: false });
  // Its failure says the page's own words with its retry: RecordView would say the service's.
  return (
    <PublicShell wide>
      <h1 className="sr-only">توسعه‌دهندگان کلوارو</h1>
      {docs.isPending || (docs.isError && docs.isFetching) ? (
        <LoadingState />
      ) : docs.isError ? (
        <ErrorState message={DOCS_FAILED} onRetry={() => void docs.refetch()} />
      ) : (
        <Portal doc={docs.data} />
      )}
    </PublicShell>
  );
}

const entryId = (entry: OperationEntry) => `${entry.method} ${entry.path}`;

function Portal({ doc }: { doc: OpenApiDocument }) {
  const groups = groupOperations(doc);
  const [selected, setSelected] = useState<OperationEntry | null>(null);
  return (
    <div className="flex flex-col gap-4 md:flex-row">
      <nav aria-label="مستندات" className="shrink-0 space-y-3 md:w-64">
        <div>
          <p className="font-bold">توسعه‌دهندگان کلوارو</p>
          <p className="text-sm text-gray-500 dark:text-gray-400">API نسخه {doc.info?.version ?? ""}</p>
        </div>
        <button type="button" className={cn("block w-full rounded px-2 py-1 text-start text-sm", selected === null && "bg-gray-200 font-semibold dark:bg-gray-800")} onClick={() => setSelected(null)}>
          شروع و احراز هویت
        </button>
        {groups.map((group) => (
          <div key={group.name}>
            <p className="mb-1 text-xs font-semibold text-gray-600 dark:text-gray-400">{group.name}</p>
            <ul className="space-y-0.5">
              {group.entries.map((entry) => (
                <li key={entryId(entry)}>
                  <button
                    type="button"
                    dir="ltr"
                    aria-current={selected !== null && entryId(selected) === entryId(entry) ? "true" : undefined}
                    className={cn("flex w-full items-center gap-2 rounded px-2 py-1 text-left font-mono text-xs", selected !== null && entryId(selected) === entryId(entry) && "bg-gray-200 dark:bg-gray-800")}
                    onClick={() => setSelected(entry)}
                  >
                    <MethodBadge method={entry.method} />{" "}
                    <span className="break-all">{entry.path}</span>
                  </button>
                </li>
              ))}
            </ul>
          </div>
        ))}
      </nav>
      <div className="min-w-0 flex-1 space-y-4">
        {selected === null ? <StartView doc={doc} /> : <OperationView key={entryId(selected)} entry={selected} />}
      </div>
    </div>
  );
}

function StartView({ doc }: { doc: OpenApiDocument }) {
  return (
    <>
      <Card title={doc.info?.title}>
        <p className="whitespace-pre-line">{doc.info?.description ?? ""}</p>
      </Card>
      <Card title="شروع سریع">
        <ol className="mb-3 list-decimal space-y-1 ps-5 text-sm">
          <li>در نرم‌افزار: «فروش آنلاین ← اتصال جدید ← سایت اختصاصی» یا «API و وب‌هوک ← کلید جدید».</li>
          <li>
            کلید را فقط در سرور نگه دارید؛ برای مرورگر از کلید عمومی (<code dir="ltr">{KEY_PREFIXES.public}</code>) با دامنه مجاز استفاده کنید.
          </li>
          <li>
            برای سایت‌هایی که وب‌هوک دریافت نمی‌کنند، با <code dir="ltr">updated_since</code> به‌صورت دوره‌ای تغییرات را بخوانید.
          </li>
        </ol>
        <CodeBlock label="cURL" code={codeSamples(KEY_PREFIXES.secret + "xxxxxxxxxxxxxxxx").cURL} />
      </Card>
      <Card title="حساب توسعه‌دهنده">
        <ul className="mb-3 list-disc space-y-1 ps-5 text-sm">
          <li>Sandbox رایگان: یک کسب‌وکار آزمایشی با داده نمونه و کلید کامل برای تست.</li>
          <li>اپ OAuth برای آژانس‌ها: مشتریان با دکمه «اتصال با کلوارو» دسترسی می‌دهند.</li>
        </ul>
        <a href="/developers/apps" className="text-sm text-[var(--kelvaro-primary-text)] hover:underline">
          ورود به حساب توسعه‌دهنده
        </a>
      </Card>
      <Card title="SDKهای رسمی">
        <ul className="space-y-2 text-sm">
          {SDKS.map((sdk) => (
            <li key={sdk.command} dir="ltr" className="flex flex-wrap items-center gap-2 text-left">
              <code className="rounded bg-gray-100 px-2 py-0.5 font-mono dark:bg-gray-800">{sdk.command}</code>
              <span className="text-gray-600 dark:text-gray-400">{sdk.platforms}</span>
            </li>
          ))}
        </ul>
      </Card>
      <Card title="بررسی امضای وب‌هوک">
        <CodeBlock label="امضا" samples={SIGNATURE_SAMPLES} />
      </Card>
      <Card title="فایل‌ها">
        <a href={PUBLIC_API + "/openapi.json"} target="_blank" rel="noopener noreferrer" dir="ltr" className="text-sm text-[var(--kelvaro-primary-text)] hover:underline">
          openapi.json
        </a>
      </Card>
    </>
  );
}

function OperationView({ entry }: { entry: OperationEntry }) {
  const { operation } = entry;
  const parameters = declaredParameters(operation);
  return (
    <>
      <Card
        title={
          <span dir="ltr" className="flex items-center gap-2 font-mono">
            <MethodBadge method={entry.method} />
            <span className="break-all">{entry.path}</span>
          </span>
        }
      >
        {operation.summary && <p className="font-bold">{operation.summary}</p>}
        {operation.description && <p className="mt-1 whitespace-pre-line text-sm">{plainDescription(operation.description)}</p>}
        {parameters.length > 0 && (
          <table className="mt-3 w-full text-sm">
            <tbody>
              {parameters.map((p) => (
                <tr key={p.in + p.name} className="border-t border-gray-200 dark:border-gray-700">
                  <td className="py-1 font-mono" dir="ltr">
                    {p.name}
                    {p.required && <span className="text-red-600">*</span>}
                  </td>
                  <td className="py-1 font-mono" dir="ltr">
                    {p.in}
                  </td>
                  <td className="py-1">{p.description ?? ""}</td>
                </tr>
              ))}
            </tbody>
          </table>
        )}
      </Card>
      <Console entry={entry} />
    </>
  );
}

/** The try-it card; mounted afresh for each operation, so its fields start empty. */
function Console({ entry }: { entry: OperationEntry }) {
  const parameters = declaredParameters(entry.operation);
  const [key, setKey] = useState(readDevKey);
  const [values, setValues] = useState<Record<string, string>>({});
  const [body, setBody] = useState(() => initialBody(entry.operation));
  const [reply, setReply] = useState<ConsoleReply | null>(null);
  const { busy: running, run } = useBusyAction();
  const busy = running !== null;

  const send = async () => {
    writeDevKey(key);
    await run("send", async () => {
      setReply(await sendConsole(entry, values, key, body));
    });
  };

  return (
    <Card title="امتحان کنید">
      <div className="space-y-3">
        <Field label="کلید API" hint="فقط در همین تب مرورگر نگه داشته می‌شود">
          <Input type="password" dir="ltr" autoComplete="off" placeholder={`${KEY_PREFIXES.secret}… / ${KEY_PREFIXES.public}…`} value={key} onChange={(e) => setKey(e.target.value)} />
        </Field>
        {parameters.map((p) => (
          <Field key={p.in + p.name} label={<span dir="ltr">{p.name}</span>}>
            <Input dir="ltr" value={values[p.name] ?? ""} onChange={(e) => setValues((v) => ({ ...v, [p.name]: e.target.value }))} />
          </Field>
        ))}
        {entry.operation.requestBody ? (
          <Field label="بدنه (JSON)">
            <Textarea dir="ltr" rows={8} className="font-mono text-xs" value={body} onChange={(e) => setBody(e.target.value)} />
          </Field>
        ) : null}
        <Button loading={busy} onClick={() => void send()}>
          ارسال درخواست
        </Button>
        {reply && (
          <div className="space-y-2">
            <p className="flex items-center gap-2 text-sm">
              <span>پاسخ </span>
              {reply.status === 0 ? (
                <Badge tone="red">خطای شبکه</Badge>
              ) : (
                <Badge tone={reply.status >= 200 && reply.status < 300 ? "green" : "red"}>
                  <span dir="ltr">{reply.status}</span>
                </Badge>
              )}
              <span dir="ltr">{reply.ms}ms</span>
            </p>
            <CodeBlock label="JSON" code={reply.text} />
          </div>
        )}
      </div>
    </Card>
  );
}
