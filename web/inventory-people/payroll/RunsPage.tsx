"use client";

import { useState } from "react";
import Link from "next/link";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useRouter } from "next/navigation";
import { apiRequest } from "@/frame/api";
import { useSession } from "@/frame/session";
import { Badge, Button, Card, DateInput, Dialog, Field, ListView, Money, PageHeader, Select, Table, Td, Th, todayIso, useBusyAction, FormDialog, useFormState } from "@/frame/ui";
import { currentJalaliMonth, sumAmounts, toPersianDigits, type IsoDate } from "@/framework/value";
import { currentPeriod, periodLabel, PeriodPicker, runKindLabel, runTitle, type Period } from "./vocabulary";
import { RUNS_KEY, payrollKeys, payrollPreviewQuery, payrollRunsQuery } from "./queries";

interface PreviewSlip {
  employeeId: string;
  code: string;
  name: string;
  workDays: number;
  gross: string;
  insEmployee: string;
  tax: string;
  deductions: string;
  net: string;
  insEmployer: string;
}
export interface Preview {
  warnings: string[];
  slips: PreviewSlip[];
}
export interface RunRow {
  id: string;
  number: number;
  kind: string;
  year: number;
  month: number;
  status: string;
  _count?: { slips: number };
  gross: string;
  net: string;
}

const MONEY_COLUMNS = [
  ["gross", "ناخالص"],
  ["insEmployee", "بیمه کارگر"],
  ["tax", "مالیات"],
  ["deductions", "کل کسورات"],
  ["net", "خالص"],
  ["insEmployer", "بیمه کارفرما"],
] as const;

/** The exact column sums of a preview. */
export function previewTotals(slips: readonly PreviewSlip[]): Record<(typeof MONEY_COLUMNS)[number][0], bigint> {
  return Object.fromEntries(MONEY_COLUMNS.map(([k]) => [k, sumAmounts(slips.map((s) => s[k]))])) as Record<(typeof MONEY_COLUMNS)[number][0], bigint>;
}

export function RunsPage() {
  const { can } = useSession();
  const router = useRouter();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const [period, setPeriod] = useState<Period>(currentPeriod);
  const [eidi, setEidi] = useState(false);
  const preview = useQuery(payrollPreviewQuery(period));
  const runs = useQuery(payrollRunsQuery());
  const existing = runs.data?.find((r) => r.kind === "monthly" && r.status === "final" && r.year === period.year && r.month === period.month);
  // A month is finalised once: the action waits for a good reading of the
  // runs (not while they load, nor after a failed read) that holds no final
  // run of the month.
  const runsRead = runs.isSuccess;
  const slips = preview.data?.slips ?? [];

  const finalise = () =>
    void run("finalise", async () => {
      const made = await apiRequest<{ id: string }>("/payroll/runs", { method: "POST", body: period });
      await qc.invalidateQueries({ queryKey: payrollKeys.runs });
      router.push(`/payroll/run?id=${made.id}`);
      return "لیست حقوق و سند حسابداری ثبت شد";
    });

  return (
    <div>
      <PageHeader
        title="لیست حقوق"
        description="محاسبه حقوق ماهانه طبق قانون کار با سند خودکار، پرداخت، لیست بیمه و مالیات"
        actions={can("payroll.run") && <Button variant="outline" onClick={() => setEidi(true)}>عیدی و پاداش سالانه</Button>}
      />
      <Card title="محاسبه حقوق ماه" actions={<PeriodPicker {...period} onChange={setPeriod} />} className="mb-4">
        {(preview.data?.warnings ?? []).map((w) => (
          <p key={w} className="mb-2 rounded bg-amber-50 p-2 text-sm text-amber-800 dark:bg-amber-900/30 dark:text-amber-200">
            {w}
          </p>
        ))}
        <ListView
          query={preview}
          items={preview.data?.slips}
          empty={{ title: "کارمندی با حکم حقوقی وجود ندارد", action: <Link className="text-blue-700 underline" href="/payroll">ثبت پرسنل و حکم</Link> }}
        >
          {(rows) => {
            const t = previewTotals(rows);
            return (
              <Table>
                <thead>
                  <tr>
                    <Th>کد</Th>
                    <Th>نام</Th>
                    <Th>کارکرد</Th>
                    {MONEY_COLUMNS.map(([k, label]) => (
                      <Th key={k}>{label}</Th>
                    ))}
                  </tr>
                </thead>
                <tbody>
                  {rows.map((s) => (
                    <tr key={s.employeeId}>
                      <Td kind="code">{s.code}</Td>
                      <Td>{s.name}</Td>
                      <Td>{toPersianDigits(s.workDays)}</Td>
                      {MONEY_COLUMNS.map(([k]) => (
                        <Td key={k} className={k === "net" ? "font-bold" : undefined}>
                          <Money value={s[k]} />
                        </Td>
                      ))}
                    </tr>
                  ))}
                  <tr className="font-bold">
                    <Td colSpan={3}>جمع</Td>
                    {MONEY_COLUMNS.map(([k]) => (
                      <Td key={k}>
                        <Money value={t[k]} />
                      </Td>
                    ))}
                  </tr>
                </tbody>
              </Table>
            );
          }}
        </ListView>
        <div className="mt-3">
          {existing ? (
            <Link className="text-blue-700 underline dark:text-blue-300" href={`/payroll/run?id=${existing.id}`}>
              حقوق {periodLabel(period.year, period.month)} ثبت شده است؛ مشاهده
            </Link>
          ) : (
            can("payroll.run") &&
            runsRead &&
            slips.length > 0 && (
              <Button loading={busy === "finalise"} onClick={finalise}>
                ثبت قطعی و صدور سند
              </Button>
            )
          )}
        </div>
      </Card>
      <Card title="لیست‌های ثبت‌شده">
        <ListView query={runs} items={runs.data} empty={{ title: "هنوز لیستی ثبت نشده", description: "حقوق ماه را در «محاسبه حقوق ماه» محاسبه و قطعی کنید." }}>
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>شماره</Th>
                  <Th>عنوان</Th>
                  <Th>نوع</Th>
                  <Th>نفرات</Th>
                  <Th>ناخالص</Th>
                  <Th>خالص</Th>
                  <Th>وضعیت</Th>
                </tr>
              </thead>
              <tbody>
                {rows.map((r) => (
                  <tr key={r.id}>
                    <Td>{toPersianDigits(r.number)}</Td>
                    <Td>
                      <Link className="text-blue-700 hover:underline dark:text-blue-300" href={`/payroll/run?id=${r.id}`}>
                        {runTitle(r)}
                      </Link>
                    </Td>
                    <Td>{runKindLabel(r.kind)}</Td>
                    <Td>{toPersianDigits(r._count?.slips ?? 0)}</Td>
                    <Td><Money value={r.gross} /></Td>
                    <Td><Money value={r.net} /></Td>
                    <Td>{r.status === "final" ? <Badge tone="green">قطعی</Badge> : <Badge>برگشت‌خورده</Badge>}</Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {eidi && <EidiDialog onClose={() => setEidi(false)} />}
    </div>
  );
}

function EidiDialog({ onClose }: { onClose: () => void }) {
  const router = useRouter();
  const qc = useQueryClient();
  const now = currentJalaliMonth().year;
  const form = useFormState({ year: String(now), date: todayIso() as IsoDate | null });
  return (
    <FormDialog
      open
      onClose={onClose}
      title="عیدی و پاداش پایان سال"
      submitLabel="محاسبه و ثبت"
      submitDisabled={!form.values.date}
      missing={[!form.values.date && "تاریخ سند"]}
      successMessage="عیدی ثبت شد"
      form={form}
      fields={[
        { kind: "select", name: "year", label: "سال", options: [now, now - 1, now - 2].map((y) => ({ value: String(y), label: toPersianDigits(y) })) },
        { kind: "date", name: "date", label: "تاریخ سند" },
      ]}
      onSubmit={async (v) => {
        const made = await apiRequest<{ id: string }>("/payroll/runs/eidi", { method: "POST", body: { year: Number(v.year), date: v.date } });
        await qc.invalidateQueries({ queryKey: [RUNS_KEY] });
        router.push(`/payroll/run?id=${made.id}`);
      }}
    >
      <p className="text-sm text-gray-600 dark:text-gray-300">
        ۶۰ روز آخرین مزد (حداکثر ۹۰ روز حداقل مزد) به نسبت روزهای کارکرد ثبت‌شده در لیست‌های حقوق همان سال؛ معاف از بیمه و تا سقف معافیت ماهانه معاف از مالیات.
      </p>
    </FormDialog>
  );
}
