"use client";

import Link from "next/link";
import { useMemo, useRef, useState } from "react";
import { toPersianDigits } from "@/framework/value";
import { errorText, shouldRetry } from "@/frame/api";
import { useSession } from "@/frame/session";
import { Button, Card, ErrorState, Field, LoadingState, PageHeader, Select, useBusyAction, useToast, FileField } from "@/frame/ui";
import { useQueryClient } from "@tanstack/react-query";
import { createDryRunGate, importErrorLine, readTable, type RowRecord } from "@/shared/spreadsheet";
import { PreviewTable } from "./PreviewTable";
import { downloadImportTemplate, IMPORT_KINDS, importWritten, runImport, type ImportKind, type ImportResult } from "./api";

export { IMPORT_KINDS, type ImportKind, type ImportResult } from "./api";

export function resultLine(r: ImportResult): string {
  const n = toPersianDigits;
  return `${n(r.total)} ردیف، ${n(r.ok)} سالم، ${n((r.errors ?? []).length)} خطا` + (r.created !== undefined ? `، ${n(r.created)} ثبت شد` : "");
}

export function ImportPage() {
  const toast = useToast();
  const qc = useQueryClient();
  const { can } = useSession();
  const [kind, setKind] = useState<ImportKind>("items");
  const [rows, setRows] = useState<RowRecord[]>([]);
  const [result, setResult] = useState<ImportResult | null>(null);
  const [running, setRunning] = useState<"dry" | "final" | null>(null);
  // A run that failed: said in place of its result (a check may be asked again; an import is checked again first).
  const [failure, setFailure] = useState<{ error: unknown; dryRun: boolean } | null>(null);
  const template = useBusyAction();
  // The gate is keyed by this kind and these rows: a new file or kind closes it.
  const config = useMemo(() => ({ kind, rows }), [kind, rows]);
  const gate = useRef(createDryRunGate<typeof config>()).current;
  const mayRun = can("import.run");

  const choose = async (file: File | undefined) => {
    if (!file) return;
    setResult(null);
    setFailure(null);
    gate.reset();
    try {
      setRows(await readTable(file));
    } catch (e) {
      toast(`فایل خوانده نشد: ${errorText(e)}`, "error");
    }
  };

  const run = async (dryRun: boolean) => {
    if (running || rows.length === 0) return;
    if (!dryRun && !gate.consume(config)) return;
    setRunning(dryRun ? "dry" : "final");
    setFailure(null);
    try {
      const reply = await runImport(kind, { rows, dryRun });
      setResult(reply);
      if (dryRun) gate.record(config, reply);
      else {
        if (reply.created !== undefined) toast(`${toPersianDigits(reply.created)} ردیف وارد شد`, "success");
        void importWritten(qc);
      }
    } catch (e) {
      setFailure({ error: e, dryRun });
    } finally {
      setRunning(null);
    }
  };

  const changeKind = (k: ImportKind) => {
    setKind(k);
    setResult(null);
    setFailure(null);
    gate.reset();
  };

  const errors = result?.errors ?? [];
  return (
    <div className="space-y-4">
      <PageHeader
        title="ورود اطلاعات از Excel"
        description="قالب استاندارد کلوارو را دانلود و پر کنید و هر نوع اطلاعات را جدا وارد کنید"
        actions={<Link href="/tools/migration" className="text-sm text-[var(--kelvaro-primary-text)] underline">انتقال یکجا از نرم‌افزار دیگر</Link>}
      />
      <Card>
        <div className="flex flex-wrap items-end gap-3">
          <Field label="نوع اطلاعات">
            <Select value={kind} onChange={(e) => changeKind(e.target.value as ImportKind)}>
              {IMPORT_KINDS.map(([k, label]) => <option key={k} value={k}>{label}</option>)}
            </Select>
          </Field>
          <Button
            variant="secondary"
            loading={template.busy !== null}
            onClick={() => void template.run("template", () => downloadImportTemplate(kind))}
          >
            دانلود قالب Excel
          </Button>
          <Field label="فایل (xlsx یا csv)">
            <FileField aria-label="فایل (xlsx یا csv)" accept=".xlsx,.csv,.txt" onFiles={([file]) => void choose(file)} />
          </Field>
          <Button variant="secondary" loading={running === "dry"} disabled={!mayRun || rows.length === 0 || running !== null} onClick={() => void run(true)}>
            بررسی
          </Button>
          <Button loading={running === "final"} disabled={!mayRun || rows.length === 0 || running !== null || !gate.isOpen(config)} onClick={() => void run(false)}>
            ورود نهایی
          </Button>
        </div>
        {/* A run of a large file takes a while: its place says so until the answer comes. */}
        {running && <LoadingState />}
        {failure && (
          <div className="mt-3">
            <ErrorState
              error={failure.error}
              onRetry={failure.dryRun && shouldRetry(0, failure.error) ? () => void run(true) : undefined}
            />
          </div>
        )}
        {result && (
          <div className="mt-3 space-y-2">
            <p className="text-sm font-medium">{resultLine(result)}</p>
            {errors.length > 0 && (
              <ul className="max-h-48 overflow-auto text-sm text-red-700 dark:text-red-400">
                {errors.map((e, i) => <li key={i}>{importErrorLine({ row: toPersianDigits(e.row), message: e.message })}</li>)}
              </ul>
            )}
          </div>
        )}
      </Card>
      {rows.length > 0 && (
        <Card title={`پیش‌نمایش (${toPersianDigits(rows.length)} ردیف)`}>
          <PreviewTable rows={rows} />
        </Card>
      )}
    </div>
  );
}
