"use client";

import { useState } from "react";
import { Card, Money, PageHeader } from "@/frame/ui";
import { DateRangeFields, ReportBody, useFiscalYearQuery } from "@/shared/account-lookups";
import { FigureLine } from "./StatementParts";
import { cashFlowReport } from "./queries";

/** The cash-flow statement by the direct method. */
export function CashFlowPage() {
  const [from, setFrom] = useState<string | null>(null);
  const [to, setTo] = useState<string | null>(null);
  const report = useFiscalYearQuery(cashFlowReport, { from, to });

  return (
    <div>
      <PageHeader title="صورت گردش وجوه نقد" description="روش مستقیم بر اساس حساب مقابل دریافت‌ها و پرداخت‌ها" />
      <Card className="mb-4">
        <div className="grid gap-3 md:grid-cols-2">
          <DateRangeFields from={from} to={to} onFrom={setFrom} onTo={setTo} />
        </div>
      </Card>
      <ReportBody query={report}>
        {(r) => (
          <Card>
            <div className="mb-3 flex justify-between">
              <span>موجودی نقد ابتدای دوره</span>
              <Money value={r.openingCash} colored />
            </div>
            {r.sections.map((s) => (
              <div key={s.key} className="mb-3">
                <h3 className="mb-1 font-bold">{s.title}</h3>
                {s.rows.map((row, i) => (
                  <div key={i} className="flex justify-between py-0.5 text-sm">
                    <span>{row.name}</span>
                    <Money value={row.amount} colored />
                  </div>
                ))}
                <div className="mt-1 flex justify-between border-t border-gray-300 pt-1 text-sm font-medium dark:border-gray-600">
                  <span>{`جریان خالص ${s.title}`}</span>
                  <Money value={s.net} colored />
                </div>
              </div>
            ))}
            <FigureLine label="تغییر خالص وجه نقد" value={r.netChange} />
            <div className="mt-2 flex justify-between rounded bg-blue-50 px-2 py-2 text-lg font-bold dark:bg-blue-950/40">
              <span>موجودی نقد پایان دوره</span>
              <Money value={r.closingCash} colored />
            </div>
          </Card>
        )}
      </ReportBody>
    </div>
  );
}
