"use client";

import { useState } from "react";
import {
  Button,
  Card,
  Field,
  ListView,
  Money,
  PageHeader,
  Select,
  Td,
  WindowedTable,
  cn,
  TableHead,
} from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { DateRangeFields, downloadCsv, toAmount, useFiscalYearQuery } from "@/shared/account-lookups";
import { trialBalanceReport, type TrialBalanceColumn, type TrialBalanceReport } from "./queries";

export const TRIAL_COLUMN_LABELS: Readonly<Record<TrialBalanceColumn, string>> = Object.freeze({
  openingDebit: "ابتدای دوره بدهکار",
  openingCredit: "ابتدای دوره بستانکار",
  periodDebit: "گردش بدهکار",
  periodCredit: "گردش بستانکار",
  totalDebit: "جمع بدهکار",
  totalCredit: "جمع بستانکار",
  balanceDebit: "مانده بدهکار",
  balanceCredit: "مانده بستانکار",
});

const LEVELS: [string, string][] = [
  ["1", "گروه"],
  ["2", "کل"],
  ["3", "معین"],
];

/** Whether the balance columns' totals agree (as text; two absent totals agree). */
export function trialBalanced(totals: TrialBalanceReport["totals"]): boolean {
  return totals.balanceDebit === totals.balanceCredit;
}

/** The trial balance's CSV rows: code, name and each amount in plain Latin digits. */
export function trialCsvRows(report: TrialBalanceReport): string[][] {
  return report.rows.map((r) => [r.code, r.name, ...report.columns.map((c) => toAmount(r[c]).toString())]);
}

const columnLabel = (c: string) => TRIAL_COLUMN_LABELS[c as TrialBalanceColumn] ?? c;

function Cell({ value }: { value: string | undefined }) {
  if (toAmount(value) === 0n) return <span className="text-gray-600 dark:text-gray-400">۰</span>;
  return <Money value={value ?? null} colored />;
}

export function TrialBalancePage() {
  const [level, setLevel] = useState("3");
  const [columns, setColumns] = useState("4");
  const [from, setFrom] = useState<string | null>(null);
  const [to, setTo] = useState<string | null>(null);
  const report = useFiscalYearQuery(trialBalanceReport, {
    level,
    columns,
    from,
    to,
  });
  const data = report.data;
  const balanced = data ? trialBalanced(data.totals) : true;

  return (
    <div>
      <PageHeader
        title="تراز آزمایشی"
        actions={
          data && (
            <Button
              variant="outline"
              onClick={() =>
                downloadCsv(`trial-balance-${level}.csv`, ["کد", "نام حساب", ...data.columns.map(columnLabel)], trialCsvRows(data))
              }
            >
              خروجی Excel
            </Button>
          )
        }
      />
      <Card>
        <div className="mb-3 grid gap-3 md:grid-cols-4">
          <Field label="سطح">
            <Select value={level} onChange={(e) => setLevel(e.target.value)}>
              {LEVELS.map(([value, text]) => (
                <option key={value} value={value}>
                  {text}
                </option>
              ))}
            </Select>
          </Field>
          <Field label="ستون‌ها">
            <Select value={columns} onChange={(e) => setColumns(e.target.value)}>
              {["2", "4", "6", "8"].map((n) => (
                <option key={n} value={n}>
                  {`${toPersianDigits(n)} ستونی`}
                </option>
              ))}
            </Select>
          </Field>
          <DateRangeFields from={from} to={to} onFrom={setFrom} onTo={setTo} />
        </div>
        <ListView
          query={report}
          items={report.fetchStatus === "idle" && !data ? [] : data?.rows}
          empty={{ title: "گردشی در این دوره وجود ندارد" }}
        >
          {(rows) => (
            <WindowedTable
              rows={rows}
              rowKey={(r) => r.accountId}
              head={
                <TableHead columns={["کد", "نام حساب", ...data!.columns.map(columnLabel)]} />
              }
              renderRow={(r, _i, rowProps) => (
                <tr {...rowProps}>
                  <Td kind="code">{r.code}</Td>
                  <Td>{r.name}</Td>
                  {data!.columns.map((c) => (
                    <Td key={c}>
                      <Cell value={r[c]} />
                    </Td>
                  ))}
                </tr>
              )}
              foot={
                <tfoot>
                  <tr className={cn("font-bold", !balanced && "text-red-600 dark:text-red-400")}>
                    <Td colSpan={2}>{balanced ? "جمع" : "جمع (تراز نیست!)"}</Td>
                    {data!.columns.map((c) => (
                      <Td key={c}>
                        <Money value={data!.totals[c] ?? "0"} />
                      </Td>
                    ))}
                  </tr>
                </tfoot>
              }
            />
          )}
        </ListView>
      </Card>
    </div>
  );
}
