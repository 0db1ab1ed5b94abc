"use client";

import Link from "next/link";
import { Suspense, useMemo, useState } from "react";
import { useSearchParams } from "next/navigation";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Button,
  Card,
  DateInput,
  EmptyState,
  QueryError,
  RecordView,
  Field,
  PageHeader,
  Select,
  Table,
  Td,
  Th,
  cn,
  useBusyAction,
} from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { useItemCategories } from "@/shared/lookups";
import { formatReportCell, reportAlign } from "./format";
import { downloadReportXlsx, reportCatalogQuery, reportRunQuery } from "./queries";
import {
  QUARTER_LABELS,
  catalogGroups,
  defaultReportValues,
  reportQuery,
  type ReportResult,
  type ReportValues,
} from "./reports";

function useReportCatalog() {
  return useQuery(reportCatalogQuery());
}

export function ReportsPage() {
  const { can } = useSession();
  const catalog = useReportCatalog();
  const groups = useMemo(() => (catalog.data ? catalogGroups(catalog.data, can) : []), [catalog.data, can]);
  return (
    <div>
      <PageHeader title="گزارش‌ها" description="همه گزارش‌ها با خروجی Excel و چاپ" />
      <RecordView query={catalog}>
        {() => (
          <div className="grid gap-4 md:grid-cols-2 xl:grid-cols-3">
            {groups.map(({ group, links }) => (
              <Card key={group} title={group}>
                <ul className="flex flex-col gap-1">
                  {links.map((l) => (
                    <li key={l.href}>
                      <Link href={l.href} className="block w-full rounded-lg px-3 py-2 hover:bg-gray-50 dark:hover:bg-gray-800">
                        {l.title}
                      </Link>
                    </li>
                  ))}
                </ul>
              </Card>
            ))}
          </div>
        )}
      </RecordView>
    </div>
  );
}

/** The item categories are asked only by a report that takes one. */
function CategorySelect({ value, onChange }: { value: string; onChange: (id: string) => void }) {
  const categories = useItemCategories();
  return (
    <>
      <Select value={value} onChange={(e) => onChange(e.target.value)}>
        <option value="">همه</option>
        {(categories.data ?? []).map((c) => (
          <option key={c.id} value={c.id}>
            {c.name}
          </option>
        ))}
      </Select>
      <QueryError query={categories} />
    </>
  );
}

function ParamInputs({ params, values, onChange }: { params: readonly string[]; values: ReportValues; onChange: (v: ReportValues) => void }) {
  const has = (name: string) => params.includes(name);
  const thisYear = defaultReportValues().year;
  if (!["from", "to", "categoryId", "year", "quarter"].some(has)) return null;
  return (
    <Card className="print:hidden">
      <div className="grid gap-3 sm:grid-cols-2 lg:grid-cols-4">
        {has("from") && (
          <Field label="از تاریخ">
            <DateInput value={values.from} onValueChange={(from) => onChange({ ...values, from })} />
          </Field>
        )}
        {has("to") && (
          <Field label="تا تاریخ">
            <DateInput value={values.to} onValueChange={(to) => onChange({ ...values, to })} />
          </Field>
        )}
        {has("categoryId") && (
          <Field label="گروه کالا">
            <CategorySelect value={values.categoryId} onChange={(categoryId) => onChange({ ...values, categoryId })} />
          </Field>
        )}
        {has("year") && (
          <Field label="سال">
            <Select value={values.year} onChange={(e) => onChange({ ...values, year: Number(e.target.value) })}>
              {[thisYear, thisYear - 1, thisYear - 2].map((y) => (
                <option key={y} value={y}>
                  {toPersianDigits(y)}
                </option>
              ))}
            </Select>
          </Field>
        )}
        {has("quarter") && (
          <Field label="فصل">
            <Select value={values.quarter} onChange={(e) => onChange({ ...values, quarter: Number(e.target.value) })}>
              {[1, 2, 3, 4].map((q) => (
                <option key={q} value={q}>
                  {QUARTER_LABELS[q]}
                </option>
              ))}
            </Select>
          </Field>
        )}
      </div>
    </Card>
  );
}

function ResultTable({ result }: { result: ReportResult }) {
  const { columns, rows, totals } = result;
  return (
    <Table>
      <thead>
        <tr>
          {columns.map((c) => (
            <Th key={c.key} className={reportAlign(c)}>
              {c.label}
            </Th>
          ))}
        </tr>
      </thead>
      <tbody>
        {rows.map((row, i) => (
          <tr key={i}>
            {columns.map((c) => (
              <Td key={c.key} className={reportAlign(c)}>
                {formatReportCell(c, row[c.key])}
              </Td>
            ))}
          </tr>
        ))}
        {totals && (
          <tr className="font-bold">
            {columns.map((c, i) => {
              const value = totals[c.key];
              const empty = value === null || value === undefined || value === "";
              return (
                <Td key={c.key} className={reportAlign(c, true)}>
                  {i === 0 ? "جمع" : empty ? "" : formatReportCell(c, value)}
                </Td>
              );
            })}
          </tr>
        )}
      </tbody>
    </Table>
  );
}

/** Runs one catalogue report by its key and draws it from its column descriptions. */
export function ReportRunner({ reportKey }: { reportKey: string }) {
  const exporting = useBusyAction();
  const catalog = useReportCatalog();
  const [values, setValues] = useState<ReportValues>(() => defaultReportValues());
  // A key the catalogue does not know takes no parameters and is still run.
  const params = catalog.data?.find((r) => r.key === reportKey)?.params ?? [];
  const query = reportQuery(params, values);
  const run = useQuery({ ...reportRunQuery(reportKey, query), enabled: catalog.isSuccess });
  const result = run.data;

  const exportXlsx = () =>
    exporting.run("exporting", () => downloadReportXlsx(reportKey, query));

  // The run waits for the catalogue: its failure is shown, and its loading stands for the run's.
  const body = (
    <RecordView query={catalog}>
      {() => (
        <RecordView query={run}>
          {(data) => (data.rows.length === 0 ? <EmptyState title="داده‌ای برای این بازه وجود ندارد" /> : <ResultTable result={data} />)}
        </RecordView>
      )}
    </RecordView>
  );

  return (
    <div>
      <PageHeader
        title={result?.title ?? "گزارش"}
        actions={
          result ? (
            <div className="flex gap-2 print:hidden">
              <Button variant="outline" loading={exporting.busy !== null} onClick={() => void exportXlsx()}>
                خروجی Excel
              </Button>
              <Button variant="outline" onClick={() => window.print()}>
                چاپ / PDF
              </Button>
            </div>
          ) : undefined
        }
      />
      <div className="flex flex-col gap-4">
        <ParamInputs params={params} values={values} onChange={setValues} />
        <Card className={cn(!result && "min-h-32")}>{body}</Card>
      </div>
    </div>
  );
}

function RunnerFromAddress() {
  const key = useSearchParams().get("key") ?? "";
  return <ReportRunner key={key} reportKey={key} />;
}

/** The runner page: the report's key comes from the address's `key`. */
export function ReportRunnerPage() {
  return (
    <Suspense fallback={null}>
      <RunnerFromAddress />
    </Suspense>
  );
}
