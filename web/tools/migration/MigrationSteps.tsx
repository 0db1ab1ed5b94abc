"use client";

// The migration's steps, each a card: the program the files come from, the
// files, each sheet's plan, the accounts' map and the review before the run.
import Link from "next/link";
import { Fragment, type Dispatch, type ReactNode, type SetStateAction } from "react";
import { MIGRATION_SHEETS, MIGRATION_SOURCES, MIGRATION_SOURCES_BY_ID, MIGRATION_TIPS } from "@/framework/migration";
import { formatMoney, toPersianDigits } from "@/framework/value";
import { Badge, Button, Card, CodeOption, Field, Select, Table, Td, FileField, TableHead } from "@/frame/ui";
import type { SheetRows } from "@/shared/spreadsheet";
import { MIGRATION_KINDS, MIGRATION_KIND_LABELS, changeKind, type MigrationAnalysis, type MigrationKind, type SheetPlan } from "./config";
import type { MigrationRunResult } from "./api";

const COVERED: Record<string, string> = { "person-balances": "از مانده اشخاص", cheques: "از چک‌ها", "opening-stock": "از موجودی کالا" };

function figure(key: string, v: string | null): string {
  if (v === null || v === undefined) return "—";
  if (key === "items" || key === "persons" || !/^-?\d+$/.test(String(v))) return toPersianDigits(v);
  return formatMoney(BigInt(v));
}

/** Step one: the program the files come from, and what to export from it. */
export function SourceGuideCard({ chosenSource, onSource, guideId }: { chosenSource: string; onSource: (id: string) => void; guideId: string }) {
  const guide = MIGRATION_SOURCES_BY_ID[guideId];
  return (
    <Card title="۱. خروجی گرفتن از نرم‌افزار قبلی">
      <Field label="نرم‌افزار قبلی">
        <Select value={chosenSource} onChange={(e) => onSource(e.target.value)}>
          <option value="">تشخیص خودکار</option>
          {MIGRATION_SOURCES.filter((s) => s.id !== "kelvaro").map((s) => <option key={s.id} value={s.id}>{s.name}</option>)}
        </Select>
      </Field>
      <p className="mt-2 text-sm">این گزارش‌ها را به Excel ببرید:</p>
      <ul className="list-disc ps-6 text-sm">{MIGRATION_SHEETS.map((s) => <li key={s}>{s}</li>)}</ul>
      {guide && guideId !== "generic" && (
        <div className="mt-2 text-sm">
          <p>در {guide.name}:</p>
          <ul className="list-disc ps-6">{guide.guide.map((g) => <li key={g}>{g}</li>)}</ul>
        </div>
      )}
      <details className="mt-2 text-sm">
        <summary>نکته‌های انتقال</summary>
        <ul className="list-disc ps-6">{MIGRATION_TIPS.map((t) => <li key={t}>{t}</li>)}</ul>
      </details>
    </Card>
  );
}

/** Step two: the files, and once read, the program found and how its amounts read. */
export function UploadCard({
  analysis,
  analyzing,
  failure,
  amountUnit,
  onAmountUnit,
  positiveIs,
  onPositiveIs,
  onFiles,
  onSource,
  onTemplate,
}: {
  analysis: MigrationAnalysis | null;
  analyzing: boolean;
  /** The failed analysis, said in place of its result. */
  failure: ReactNode;
  amountUnit: string;
  onAmountUnit: (unit: string) => void;
  positiveIs: string;
  onPositiveIs: (side: string) => void;
  onFiles: (files: readonly File[] | null) => void;
  onSource: (source: string) => void;
  onTemplate: () => void;
}) {
  return (
    <Card title="۲. بارگذاری فایل‌ها">
      <Field label="فایل‌های Excel یا CSV (یک یا چند فایل، هر گزارش یک برگه)">
        <FileField
          aria-label="فایل‌های Excel یا CSV (یک یا چند فایل، هر گزارش یک برگه)"
          multiple
          accept=".xlsx,.csv,.txt"
          onFiles={onFiles}
        />
      </Field>
      <p className="mt-2 text-sm text-gray-600 dark:text-gray-400">
        اطلاعات تا «ورود نهایی» ثبت نمی‌شود. اگر نرم‌افزارتان در فهرست نیست، از{" "}
        <button type="button" className="underline" onClick={onTemplate}>قالب استاندارد کلوارو</button> استفاده کنید.
      </p>
      {analyzing && <p className="text-sm">در حال تحلیل فایل…</p>}
      {!analyzing && failure && <div className="mt-3">{failure}</div>}
      {analysis && (
        <div className="mt-3 flex flex-wrap gap-3">
          <Field label="نرم‌افزار شناسایی‌شده">
            <Select value={analysis.source} onChange={(e) => onSource(e.target.value)}>
              {MIGRATION_SOURCES.map((s) => <option key={s.id} value={s.id}>{s.name}</option>)}
            </Select>
          </Field>
          <Field label="واحد مبالغ در فایل">
            <Select value={amountUnit} onChange={(e) => onAmountUnit(e.target.value)}>
              <option value="">انتخاب کنید</option>
              <option value="rial">ریال</option>
              <option value="toman">تومان (ضرب در ۱۰)</option>
            </Select>
          </Field>
          <Field label="مانده مثبت در ستون «مانده» یعنی">
            <Select value={positiveIs} onChange={(e) => onPositiveIs(e.target.value)}>
              <option value="debit">بدهکار (طلب ما از شخص)</option>
              <option value="credit">بستانکار (بدهی ما به شخص)</option>
            </Select>
          </Field>
        </div>
      )}
    </Card>
  );
}

/** One sheet: what it holds, and which field each of its columns fills, with samples. */
export function SheetPlanCard({
  plan: p,
  sheet,
  fields,
  onChange,
}: {
  plan: SheetPlan;
  sheet: SheetRows | undefined;
  fields: NonNullable<MigrationAnalysis["fields"]>;
  onChange: (next: SheetPlan) => void;
}) {
  const kindFields = p.entity ? fields[p.entity] ?? [] : [];
  const headers = p.headers.length ? p.headers : Object.keys(p.columns);
  const labelOf = (k: string) => kindFields.find((f) => f.key === k)?.label || k;
  return (
    <Card title={`برگه «${p.sheet}» — ${toPersianDigits(p.rows)} ردیف`}>
      <Field label="نوع اطلاعات این برگه">
        <Select value={p.entity ?? ""} onChange={(e) => onChange(changeKind(p, (e.target.value || null) as MigrationKind | null, fields))}>
          <option value="">نادیده گرفته شود</option>
          {MIGRATION_KINDS.map(([k, label]) => <option key={k} value={k}>{label}</option>)}
        </Select>
      </Field>
      {p.entity && p.missing.length > 0 && (
        <Badge tone="amber">ستون الزامی نگاشت نشده: {p.missing.map(labelOf).join("، ")}</Badge>
      )}
      <Table>
        <TableHead columns={["ستون فایل", "فیلد کلوارو", "نمونه"]} />
        <tbody>
          {headers.map((h) => (
            <tr key={h}>
              <Td>{h}</Td>
              <Td>
                <Select aria-label={`فیلد ستون ${h}`} value={p.columns[h] ?? ""}
                  onChange={(e) => onChange({ ...p, columns: { ...p.columns, [h]: e.target.value || null } })}>
                  <option value="">— نادیده —</option>
                  {kindFields.map((f) => <option key={f.key} value={f.key}>{f.label + (f.required ? " *" : "")}</option>)}
                </Select>
              </Td>
              <Td>{(sheet?.rows ?? []).slice(0, 2).map((r) => r[h]).filter((v) => v).join("، ")}</Td>
            </tr>
          ))}
        </tbody>
      </Table>
    </Card>
  );
}

/** Step three: the account each heading of the trial balance goes to, or that it is skipped. */
export function AccountMapCard({
  rows,
  accounts,
  accountMap,
  onAccountMap,
}: {
  rows: NonNullable<MigrationAnalysis["accountRows"]>;
  accounts: NonNullable<MigrationAnalysis["accounts"]>;
  accountMap: Record<string, string>;
  onAccountMap: Dispatch<SetStateAction<Record<string, string>>>;
}) {
  return (
    <Card title="۳. نگاشت سرفصل‌های تراز به حساب‌های کلوارو">
              <p className="mb-2 text-sm">سرفصل‌هایی که مانده‌شان از برگه‌های جزئی (اشخاص، چک‌ها، موجودی) وارد می‌شود رد می‌شوند و فقط در گزارش تطبیق مقایسه می‌گردند.</p>
              <Table>
                <TableHead columns={["سرفصل مبدأ", "حساب کلوارو"]} />
                <tbody>
                  {rows.map((r) => (
                    <tr key={r.key}>
                      <Td>
                        {r.name || r.key}{r.name && r.name !== r.key ? ` (${r.key})` : ""}{" "}
                        {r.covered && COVERED[r.covered] && <Badge tone="blue">{COVERED[r.covered]}</Badge>}
                      </Td>
                      <Td>
                        <Select aria-label={`حساب ${r.name || r.key}`} value={accountMap[r.key] ?? ""}
                          onChange={(e) => onAccountMap((m) => ({ ...m, [r.key]: e.target.value }))}>
                          <option value="">انتخاب کنید</option>
                          <option value="skip">رد شود (منتقل نشود)</option>
                          {accounts.map((a) => <CodeOption key={a.id} value={a.id} code={a.code} label={`— ${a.name}`} />)}
                        </Select>
                      </Td>
                    </tr>
                  ))}
                </tbody>
              </Table>
            </Card>
  );
}

/** Step four: the dry run, the final import once a dry run vouched for the same settings, and what they answered. */
export function ReviewCard({
  amountUnit,
  unmapped,
  busy,
  ready,
  finalOpen,
  result,
  onRun,
}: {
  amountUnit: string;
  unmapped: number;
  busy: string | null;
  ready: boolean;
  finalOpen: boolean;
  result: MigrationRunResult | null;
  onRun: (dryRun: boolean) => void;
}) {
  const counts = Object.entries(result?.counts ?? {});
  const errors = result?.errors ?? [];
  return (
    <Card title="۴. بررسی و ورود">
              <div className="space-y-2 text-sm">
                {amountUnit === "" && <p className="text-amber-700 dark:text-amber-400">واحد مبالغ را انتخاب کنید</p>}
                {unmapped > 0 && <p className="text-amber-700 dark:text-amber-400">{toPersianDigits(unmapped)} سرفصل تراز نگاشت نشده است</p>}
                <div className="flex gap-2">
                  <Button variant="secondary" loading={busy === "dry"} disabled={!ready || busy !== null} onClick={() => onRun(true)}>بررسی کامل (بدون ثبت)</Button>
                  <Button loading={busy === "final"} disabled={!ready || busy !== null || !finalOpen || !!result?.done} onClick={() => onRun(false)}>ورود نهایی</Button>
                </div>
                {result?.done && (
                  <p>
                    انتقال انجام شد. <Link className="underline" href="/inventory/items">کالاها</Link>،{" "}
                    <Link className="underline" href="/persons">اشخاص</Link>،{" "}
                    <Link className="underline" href="/accounting/trial-balance">تراز آزمایشی</Link>
                  </p>
                )}
                {result?.dryRun && errors.length === 0 && <p>بررسی بدون خطا بود؛ گزارش تطبیق را ببینید و «ورود نهایی» را بزنید.</p>}
                {counts.length > 0 && (
                  <p>
                    {counts.map(([k, n]) => `${MIGRATION_KIND_LABELS[k] ?? k}: ${toPersianDigits(n)}`).join("، ")}
                    {(result?.createdUnits ?? []).length > 0 && `، واحدهای جدید: ${result!.createdUnits.join("، ")}`}
                  </p>
                )}
                {(result?.warnings ?? []).map((w, i) => <p key={i}>{w}</p>)}
                {errors.length > 0 && (
                  <div>
                    <p className="font-medium text-red-700 dark:text-red-400">{toPersianDigits(errors.length)} خطا — هیچ اطلاعاتی ثبت نشد</p>
                    <ul className="max-h-48 overflow-auto">{errors.map((e, i) => <li key={i}>{`${e.label}، ${e.origin}: ${e.message}`}</li>)}</ul>
                  </div>
                )}
                {(result?.reconciliation ?? []).length > 0 && (
                  <Table>
                    <TableHead columns={["گزارش تطبیق", "فایل مبدأ", "کلوارو", "اختلاف"]} />
                    <tbody>
                      {result!.reconciliation.map((r) => (
                        <Fragment key={r.key}>
                          <tr>
                            <Td>{r.label}{r.note && <div className="text-amber-700 dark:text-amber-400">{r.note}</div>}</Td>
                            <Td>{figure(r.key, r.source)}</Td>
                            <Td>{figure(r.key, r.kelvaro)}</Td>
                            <Td>
                              {r.diff === "0" && !r.note ? <Badge tone="green">مطابق</Badge>
                                : <Badge tone="amber">{r.diff === "0" ? "بررسی شود" : figure(r.key, r.diff)}</Badge>}
                            </Td>
                          </tr>
                        </Fragment>
                      ))}
                    </tbody>
                  </Table>
                )}
              </div>
            </Card>
  );
}
