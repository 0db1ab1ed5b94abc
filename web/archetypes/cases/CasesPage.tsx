"use client";

import { useDeferredValue, useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { errorText } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  EmptyState,
  Input,
  ListView,
  RecordView,
  Money,
  PageHeader,
  lazyDialog,
  useBusyAction,
  usePreloadWhenIdle,
  useToast,
  PageAction,
} from "@/frame/ui";
import { formatIsoJalali, formatJalali, joinParts, toPersianDigits } from "@/framework/value";
import type { EntityId } from "@/shared/vocabulary";
import { ClaimsCard, CustomFormDialog, FormsCard } from "./CasesCards";
import { EntryForm, showAttachment } from "./EntryForm";
import {
  ENTRY_LABEL,
  fileSubtitle,
  valueText,
  type CaseEntry,
  type CaseFile,
} from "./model";
import { archiveCaseFile, caseFileQuery, caseFilesQuery, fetchAttachment } from "./queries";

// The dialogs come once the page is idle, or when first opened.
const NewFileDialog = lazyDialog(() => import("./CasesDialogs").then((m) => m.NewFileDialog));
const BillDialog = lazyDialog(() => import("./BillDialog").then((m) => m.BillDialog));

function SearchCard({ chosen, onChoose }: { chosen: EntityId | null; onChoose: (id: EntityId) => void }) {
  const [text, setText] = useState("");
  const search = useDeferredValue(text.trim());
  const files = useQuery(caseFilesQuery(search));
  return (
    <Card title="جستجوی پرونده">
      <div className="space-y-2">
        <Input
          aria-label="جستجوی پرونده"
          placeholder="نام، موبایل، کد ملی یا شماره پرونده"
          value={text}
          onChange={(e) => setText(e.target.value)}
        />
        <ListView
          query={files}
          items={files.data}
          empty={{ title: "پرونده‌ای پیدا نشد", description: search ? undefined : "با «پرونده جدید» اولین پرونده را بسازید." }}
        >
          {(rows) => (
            <ul className="divide-y divide-gray-100 dark:divide-gray-800">
              {rows.map((r) => (
                <li key={String(r.id)}>
                  <button
                    type="button"
                    aria-current={String(r.id) === String(chosen) ? "true" : undefined}
                    className={
                      "w-full rounded p-2 text-start hover:bg-gray-50 dark:hover:bg-gray-800" +
                      (String(r.id) === String(chosen) ? " bg-blue-50 dark:bg-blue-950" : "")
                    }
                    onClick={() => onChoose(r.id)}
                  >
                    <div className="font-medium">
                      {r.person} {r.status === "archived" && <Badge>بایگانی</Badge>}
                    </div>
                    <div className="text-xs text-gray-500 dark:text-gray-400">{joinParts(fileSubtitle(r))}</div>
                  </button>
                </li>
              ))}
            </ul>
          )}
        </ListView>
      </div>
    </Card>
  );
}

function EntryView({ entry, file, onBill }: { entry: CaseEntry; file: CaseFile; onBill: () => void }) {
  const toast = useToast();
  const labels = new Map((file.template?.fields ?? []).map((f) => [f.key, f.label]));
  const data = Object.entries(entry.data ?? {}).map(([k, v]) => `${labels.get(k) ?? k}: ${valueText(v)}`);
  const open = async (att: { id: EntityId; name: string }) => {
    try {
      const content = await fetchAttachment(att.id);
      showAttachment(att.name, content);
    } catch (error) {
      toast(errorText(error), "error");
    }
  };
  return (
    <li className="space-y-1 py-2">
      <div className="flex flex-wrap items-center gap-2 text-sm">
        <b>{ENTRY_LABEL[entry.kind] ?? entry.kind}</b>
        <span className="text-gray-500 dark:text-gray-400">{formatJalali(entry.at, "d MMMM yyyy HH:mm")}</span>
        {entry.nextVisit && <Badge tone="blue">مراجعه بعد {formatIsoJalali(entry.nextVisit)}</Badge>}
        {entry.claimStatus === "pending" && <Badge tone="amber">مطالبه بیمه <Money value={entry.insurerShare} /></Badge>}
        {entry.claimStatus === "settled" && <Badge tone="green">بیمه تسویه شد</Badge>}
        {entry.invoiceId ? (
          <Badge>صورت‌حساب صادر شد</Badge>
        ) : (
          <Button size="sm" variant="outline" onClick={onBill}>
            صورت‌حساب
          </Button>
        )}
      </div>
      {data.length > 0 && <div className="text-sm">{joinParts(data)}</div>}
      {entry.text && <p className="whitespace-pre-line text-sm">{entry.text}</p>}
      {entry.rx?.length > 0 && (
        <ul className="list-disc ps-5 text-sm">
          {entry.rx.map((r, i) => (
            <li key={i}>
              {r.name}
              {r.dose ? ` — ${r.dose}` : ""}
            </li>
          ))}
        </ul>
      )}
      {entry.attachments?.length > 0 && (
        <div className="flex flex-wrap gap-1">
          {entry.attachments.map((a) => (
            <Button key={String(a.id)} size="sm" variant="ghost" onClick={() => void open(a)}>
              📎 {a.name}
            </Button>
          ))}
        </div>
      )}
    </li>
  );
}

function FileCard({ id }: { id: EntityId }) {
  const query = useQuery(caseFileQuery(id));
  return <RecordView query={query}>{(file) => <FileView id={id} file={file} />}</RecordView>;
}

/** One file: its person, form and latest values, its entries, and a new entry. */
function FileView({ id, file }: { id: EntityId; file: CaseFile }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [billing, setBilling] = useState<EntityId | null>(null);
  const archived = file.status === "archived";
  const fields = file.template?.fields ?? [];

  const toggleArchive = () =>
    run("archive", async () => {
      await archiveCaseFile(qc, id, { archived: !archived });
      toast(archived ? "پرونده بازگشایی شد" : "پرونده بایگانی شد", "success");
    });

  const info: React.ReactNode[] = [];
  if (file.person.mobile) info.push(<span key="m">موبایل <Code>{file.person.mobile}</Code></span>);
  if (file.person.nationalId) info.push(<span key="n">کد ملی <Code>{file.person.nationalId}</Code></span>);
  if (file.template) info.push(<span key="f">فرم {file.template.name}</span>);

  return (
    <Card
      title={`پرونده ${toPersianDigits(file.number)} — ${file.person.displayName}`}
      actions={
        <Button variant="outline" loading={busy === "archive"} onClick={() => void toggleArchive()}>
          {archived ? "بازگشایی" : "بایگانی"}
        </Button>
      }
    >
      <div className="space-y-3">
        {info.length > 0 && (
          <p className="text-xs text-gray-500 dark:text-gray-400">
            {info.map((part, i) => (
              <span key={i}>
                {i > 0 && "، "}
                {part}
              </span>
            ))}
          </p>
        )}
        {fields.length > 0 && (
          <div className="grid grid-cols-2 gap-2 md:grid-cols-4">
            {fields.map((f) => {
              const latest = file.latest?.[f.key];
              const has = latest !== null && latest !== undefined && latest !== "";
              const trend = file.trends?.[f.key] ?? [];
              return (
                <div key={f.key} role="group" aria-label={f.label} className="rounded-lg border border-gray-200 p-2 text-sm dark:border-gray-700">
                  <div className="text-xs text-gray-500 dark:text-gray-400">{f.label}</div>
                  <div className="font-bold">
                    {valueText(latest)}
                    {has && f.unit ? ` ${f.unit}` : ""}
                  </div>
                  {trend.length > 0 && <div className="text-xs text-gray-500 dark:text-gray-400">روند: {trend.map((p) => valueText(p.value)).join(" ← ")}</div>}
                </div>
              );
            })}
          </div>
        )}
        {!archived && <EntryForm key={String(id)} id={id} fields={fields} />}
        {file.entries.length === 0 ? (
          <EmptyState title="سابقه‌ای ثبت نشده" />
        ) : (
          <ul className="divide-y divide-gray-100 dark:divide-gray-800">
            {file.entries.map((e) => (
              <EntryView key={String(e.id)} entry={e} file={file} onBill={() => setBilling(e.id)} />
            ))}
          </ul>
        )}
      </div>
      {billing !== null && <BillDialog key={String(billing)} fileId={id} entryId={billing} onClose={() => setBilling(null)} />}
    </Card>
  );
}

/** Case files: search, new files on a form, entries with attachments, billing with the insurer's share, claims and forms. */
export function CasesPage() {
  const { can } = useSession();
  const [chosen, setChosen] = useState<EntityId | null>(null);
  const [creating, setCreating] = useState(false);
  usePreloadWhenIdle(NewFileDialog, BillDialog, CustomFormDialog);
  return (
    <div className="space-y-4">
      <PageHeader
        title="پرونده‌ها"
        description="پرونده هر بیمار یا مشتری با فرم اختصاصی، سوابق مراجعه و روند شاخص‌ها، نسخه، پیوست تصویر و صورت‌حساب با سهم بیمه"
        actions={<PageAction onClick={() => setCreating(true)}>پرونده جدید</PageAction>}
      />
      <div className="grid gap-4 lg:grid-cols-3">
        <SearchCard chosen={chosen} onChoose={setChosen} />
        <div className="lg:col-span-2">
          {chosen === null ? <EmptyState title="یک پرونده انتخاب کنید" description="پرونده را در جستجوی کنار پیدا کنید." action={{ label: "پرونده جدید", onClick: () => setCreating(true) }} /> : <FileCard key={String(chosen)} id={chosen} />}
        </div>
      </div>
      {can("sales.read") && <ClaimsCard />}
      {can("settings.manage") && <FormsCard />}
      <NewFileDialog open={creating} onClose={() => setCreating(false)} onCreated={setChosen} />
    </div>
  );
}
