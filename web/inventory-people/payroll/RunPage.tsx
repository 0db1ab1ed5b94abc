"use client";

import { useState } from "react";
import Link from "next/link";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSearchParams } from "next/navigation";
import { errorText } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  ListView,
  Money,
  PageHeader,
  Table,
  Td,
  useToast,
  useBusyAction,
  lazyDialog,
  usePreloadWhenIdle,
  TableHead,
} from "@/frame/ui";
import { sumAmounts, toPersianDigits } from "@/framework/value";
import { runTitle } from "./vocabulary";
import { downloadRunExport, payrollRunQuery, reverseRun, runExports, runsWritten, voidRunPayments } from "./queries";
import type { PayrollRun, RunSlip } from "./model";

export type { PayrollRun, RunSlip };
export { runExports };

/** The exact sum over slips of net minus paid. */
export const unpaidRemainder = (slips: readonly Pick<RunSlip, "net" | "paid">[]) =>
  sumAmounts(slips.map((s) => s.net)) - sumAmounts(slips.map((s) => s.paid));


// The payment form comes once the page is idle, or when first opened.
const PayDialog = lazyDialog(() => import("./RunDialogs").then((m) => m.PayDialog));

export function RunPage() {
  const id = useSearchParams().get("id") ?? "";
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run: act } = useBusyAction();
  const q = useQuery({ ...payrollRunQuery(id), enabled: !!id });
  const [paying, setPaying] = useState(false);
  usePreloadWhenIdle(PayDialog);
  const run = q.data;
  const unpaid = run ? unpaidRemainder(run.slips) : 0n;
  const anyPaid = run ? run.slips.some((s) => BigInt(s.paid || "0") > 0n) : false;
  const final = run?.status === "final";
  const canRun = can("payroll.run") && final;
  const refresh = () => runsWritten(qc);

  const voidPayments = () => {
    if (!window.confirm("همه پرداخت‌های این لیست باطل شود؟")) return;
    void act("void-payments", async () => {
      const a = await voidRunPayments(qc, id);
      return `${toPersianDigits(a?.voided ?? 0)} پرداخت باطل شد`;
    });
  };
  const reverse = () => {
    if (!window.confirm("لیست حقوق برگشت بخورد؟ سند معکوس صادر و اقساط کسرشده برمی‌گردد.")) return;
    void act("reverse", async () => {
      await reverseRun(qc, id);
      return "لیست برگشت خورد و سند معکوس صادر شد";
    });
  };
  const download = async (file: ReturnType<typeof runExports>[number]) => {
    try {
      await downloadRunExport(file);
    } catch (e) {
      toast(errorText(e), "error");
    }
  };

  return (
    <div>
      {!run && <h1 className="sr-only">لیست حقوق</h1>}
      {run && (
        <PageHeader
          title={runTitle(run)}
          description={`شماره ${toPersianDigits(run.number)}، ${final ? "قطعی" : "برگشت‌خورده"}`}
          actions={
            <div className="flex flex-wrap gap-2">
              {run.voucherId && (
                <Link href={`/accounting/voucher?id=${run.voucherId}`}>
                  <Button variant="outline">سند حسابداری</Button>
                </Link>
              )}
              {canRun && unpaid > 0n && <Button onClick={() => setPaying(true)}>پرداخت خالص حقوق</Button>}
              {canRun && anyPaid && (
                <Button variant="outline" disabled={busy !== null} onClick={voidPayments}>
                  ابطال پرداخت‌ها
                </Button>
              )}
              {canRun && !anyPaid && (
                <Button variant="danger" disabled={busy !== null} onClick={reverse}>
                  برگشت لیست
                </Button>
              )}
            </div>
          }
        />
      )}
      {run && final && run.kind === "monthly" && (
        <Card title="خروجی‌ها" className="mb-4">
          <div className="flex flex-wrap gap-2">
            {runExports(run, unpaid).map((x) => (
              <Button key={x.name} variant="outline" size="sm" onClick={() => void download(x)}>
                {x.label}
                {x.file && (
                  <>
                    : <Code>{x.file}</Code>
                  </>
                )}
              </Button>
            ))}
          </div>
          <p className="mt-2 text-xs text-gray-500 dark:text-gray-400">
            مشخصات کارگاه (کد کارگاه، نام کارفرما، ردیف پیمان) را در «تنظیمات حقوق» وارد کنید. فایل‌های DBF را در سامانه خدمات غیرحضوری تأمین اجتماعی بارگذاری کنید.
          </p>
        </Card>
      )}
      <Card>
        <ListView query={q} items={run?.slips} empty={{ title: "فیشی ندارد" }}>
          {(slips) => (
            <>
              <Table>
                <TableHead columns={["کد", "نام", "کارکرد", "ناخالص", "بیمه", "مالیات", "کسورات", "خالص", "پرداخت‌شده", ""]} />
                <tbody>
                  {slips.map((s) => (
                    <tr key={s.id}>
                      <Td kind="code">{s.employee.code}</Td>
                      <Td>{`${s.employee.firstName} ${s.employee.lastName}`}</Td>
                      <Td>{toPersianDigits(s.workDays)}</Td>
                      <Td><Money value={s.gross} /></Td>
                      <Td><Money value={s.insEmployee} /></Td>
                      <Td><Money value={s.tax} /></Td>
                      <Td><Money value={s.deductions} /></Td>
                      <Td className="font-bold"><Money value={s.net} /></Td>
                      <Td>{BigInt(s.paid || "0") >= BigInt(s.net || "0") ? <Badge tone="green">پرداخت شد</Badge> : <Money value={s.paid} />}</Td>
                      <Td>
                        <a className="text-blue-700 hover:underline dark:text-blue-300" href={`/print/payslip?id=${s.id}`} target="_blank" rel="noreferrer">
                          فیش
                        </a>
                      </Td>
                    </tr>
                  ))}
                  <tr className="font-bold">
                    <Td colSpan={3}>جمع</Td>
                    <Td><Money value={run!.gross} /></Td>
                    <Td><Money value={run!.insEmployee} /></Td>
                    <Td><Money value={run!.tax} /></Td>
                    <Td />
                    <Td><Money value={run!.net} /></Td>
                    <Td colSpan={2} />
                  </tr>
                </tbody>
              </Table>
              <p className="mt-2 text-sm">
                بیمه سهم کارفرما و بیکاری: <Money value={run!.insEmployer} />
              </p>
            </>
          )}
        </ListView>
      </Card>
      {paying && run && <PayDialog runId={run.id} unpaid={unpaid} onClose={() => setPaying(false)} onPaid={refresh} />}
    </div>
  );
}
