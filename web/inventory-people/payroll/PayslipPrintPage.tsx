"use client";

import { useQuery } from "@tanstack/react-query";
import { Suspense } from "react";
import { useSearchParams } from "next/navigation";
import { useSession } from "@/frame/session";
import { PrintShell } from "@/frame/shell";
import { Button, Code, ErrorState, LoadingState, Money } from "@/frame/ui";
import { formatQty } from "@/shared/lookups";
import { numberToWords, toPersianDigits } from "@/framework/value";
import { periodLabel, runKindLabel } from "./vocabulary";
import { payslipQuery } from "./queries";
import type { PaySlip } from "./model";

export type { PaySlip };

/** The printed pay slip; the address is read under a suspense boundary so the page can be exported. */
export function PayslipPrintPage() {
  return (
    <Suspense fallback={<LoadingState />}>
      <PayslipPrint />
    </Suspense>
  );
}

function PayslipPrint() {
  const id = useSearchParams().get("id");
  const { ready, auth, tenant } = useSession();
  const q = useQuery({ ...payslipQuery(id), enabled: ready && !!auth && !!id });
  // A print page draws its states bare, but a failed read is on screen, not on paper: it can be asked again.
  if (!ready) return <LoadingState />;
  if (!auth || !id) return <ErrorState heading error={undefined} />;
  if (q.isError && q.isFetching) return <LoadingState />;
  if (q.isError) return <ErrorState heading error={q.error} onRetry={() => void q.refetch()} />;
  if (q.isPending) return <LoadingState />;
  const s = q.data;
  const rows = Math.max(s.items.earnings.length, s.items.deductions.length);
  return (
    <PrintShell toolbar={<Button onClick={() => window.print()}>چاپ</Button>}>
      <div className="mx-auto max-w-3xl bg-white p-6 text-sm text-black">
        <h1 className="text-center text-lg font-bold">
          فیش {runKindLabel(s.run.kind)} — {periodLabel(s.run.year, s.run.month)}
        </h1>
        <p className="mb-3 text-center">{tenant?.tenant.name}</p>
        <div className="mb-3 flex flex-wrap justify-between gap-2 border border-gray-400 p-2">
          <span>نام: {`${s.employee.firstName} ${s.employee.lastName}`}</span>
          <span>
            کد پرسنلی: <Code>{s.employee.code}</Code>
          </span>
          <span>کد ملی: {s.employee.nationalId ? <Code>{s.employee.nationalId}</Code> : "—"}</span>
          <span>کارکرد: {toPersianDigits(s.workDays)} روز</span>
        </div>
        <table className="w-full border-collapse border border-gray-400">
          <thead>
            <tr>
              <th colSpan={2} className="border border-gray-400 p-1">حقوق و مزایا</th>
              <th colSpan={2} className="border border-gray-400 p-1">کسورات</th>
            </tr>
          </thead>
          <tbody>
            {Array.from({ length: rows }, (_, i) => {
              const e = s.items.earnings[i];
              const d = s.items.deductions[i];
              return (
                <tr key={i}>
                  <td className="border border-gray-300 p-1">{e ? e.title + (e.qty != null && e.qty !== "" ? ` (${formatQty(e.qty)})` : "") : ""}</td>
                  <td className="border border-gray-300 p-1">{e && <Money value={e.amount} />}</td>
                  <td className="border border-gray-300 p-1">{d?.title ?? ""}</td>
                  <td className="border border-gray-300 p-1">{d && <Money value={d.amount} />}</td>
                </tr>
              );
            })}
            <tr className="font-bold">
              <td className="border border-gray-400 p-1">جمع حقوق و مزایا</td>
              <td className="border border-gray-400 p-1"><Money value={s.gross} /></td>
              <td className="border border-gray-400 p-1">جمع کسورات</td>
              <td className="border border-gray-400 p-1"><Money value={s.deductions} /></td>
            </tr>
          </tbody>
        </table>
        <p className="mt-3 font-bold">
          خالص پرداختی: <Money value={s.net} /> ریال
        </p>
        <p>({numberToWords(s.net)} ریال)</p>
        <p className="mt-2">
          مشمول بیمه: <Money value={s.insurable} />، مشمول مالیات: <Money value={s.taxable} />، مرخصی کسب‌شده این ماه: {formatQty(s.leaveAccrued)} روز
        </p>
      </div>
    </PrintShell>
  );
}
