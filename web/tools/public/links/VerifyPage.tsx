"use client";

import { useState, type FormEvent } from "react";
import { useQuery } from "@tanstack/react-query";
import { formatJalali, toPersianDigits } from "@/framework/value";
import { Button, Code, CodeInput, ErrorState, Field, LoadingState, Outside, Form } from "@/frame/ui";
import { PublicPage, PublicShell, useLinkParams } from "@/tools/public";
import { authenticityQuery, type AuthenticityRecord } from "./queries";

/** /verify?t=<business>&c=<code>: checks the authenticity code printed on a piece's certificate. */
export function VerifyPage() {
  return (
    <PublicPage>
      <Verify />
    </PublicPage>
  );
}

function Verify() {
  const param = useLinkParams();
  const t = param("t");
  const c = param("c");
  return (
    <PublicShell>
      <h1 className="mb-4 text-xl font-bold">استعلام اصالت اثر</h1>
      {t === "" ? <ErrorState message="لینک استعلام ناقص است" /> : <VerifyForm t={t} initial={c} />}
    </PublicShell>
  );
}

function VerifyForm({ t, initial }: { t: string; initial: string }) {
  const [text, setText] = useState(initial);
  // The code last asked for; the link's code is asked for at once.
  const [asked, setAsked] = useState(initial.trim());
  const query = useQuery({
    ...authenticityQuery(t, asked),
    enabled: asked !== "",
    retry: false,
  });
  const submit = (e: FormEvent) => {
    e.preventDefault();
    const code = text.trim();
    if (code === "") return;
    if (code === asked) void query.refetch();
    else setAsked(code);
  };
  return (
    <div className="space-y-4">
      <Form onSubmit={submit} className="flex items-end gap-2">
        <Field label="کد اصالت روی شناسنامه" className="flex-1">
          <CodeInput value={text} placeholder="ABCD-EFGH" onChange={(e) => setText(e.target.value)} />
        </Field>
        <Button type="submit" disabled={text.trim() === ""}>
          استعلام
        </Button>
      </Form>
      {/* Asking again for the same code shows the loading over the last answer, which RecordView would keep on screen. */}
      {asked !== "" && (query.isFetching ? <LoadingState /> : query.isError ? <ErrorState error={query.error} onRetry={() => void query.refetch()} /> : query.data ? <Record record={query.data} /> : null)}
    </div>
  );
}

const orDash = (value: unknown) => (value === null || value === undefined || value === "" ? "—" : String(value));

function Record({ record }: { record: AuthenticityRecord }) {
  const rows: [string, React.ReactNode][] = [
    ["اثر", record.title],
    ["کد اثر", <Code key="c">{record.code}</Code>],
    ["هنرمند", record.artist],
    ["رشته", record.craft],
    ["شهر", orDash(record.city)],
    ["مواد", orDash(record.materials)],
    ["ابعاد", orDash(record.dimensions)],
    ["سال ساخت", toPersianDigits(orDash(record.year))],
    ["تاریخ ثبت", record.registeredAt ? formatJalali(record.registeredAt, "d MMMM yyyy") : "—"],
  ];
  return (
    <div className="space-y-3 rounded-xl bg-white p-6 shadow dark:bg-gray-900">
      <p className="font-semibold text-green-700 dark:text-green-400">این اثر در «<Outside>{record.shop}</Outside>» ثبت شده و اصیل است</p>
      <dl className="grid grid-cols-2 gap-2">
        {rows.map(([label, value]) => (
          <div key={label} className="contents">
            <dt className="text-gray-500 dark:text-gray-400">{label}</dt>
            <dd>{value}</dd>
          </div>
        ))}
      </dl>
    </div>
  );
}
