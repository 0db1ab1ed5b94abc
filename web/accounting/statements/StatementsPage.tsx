"use client";

import { useState } from "react";
import { Button, Card, PageHeader } from "@/frame/ui";
import { DateRangeFields, ReportBody, useFiscalYearQuery } from "@/shared/account-lookups";
import { FigureLine, SectionBlock } from "./StatementParts";
import { statementsReport } from "./queries";

/** The income statement for a range and the balance sheet at its end. */
export function StatementsPage() {
  const [from, setFrom] = useState<string | null>(null);
  const [to, setTo] = useState<string | null>(null);
  const report = useFiscalYearQuery(statementsReport, { from, to });

  return (
    <div>
      <PageHeader
        title="ترازنامه و صورت سود و زیان"
        actions={
          <Button variant="outline" className="print:hidden" onClick={() => window.print()}>
            چاپ / PDF
          </Button>
        }
      />
      <div className="print:hidden">
        <Card className="mb-4">
          <div className="grid gap-3 md:grid-cols-2">
            <DateRangeFields from={from} to={to} onFrom={setFrom} onTo={setTo} fromLabel="از تاریخ (سود و زیان)" />
          </div>
        </Card>
      </div>
      <ReportBody query={report}>
        {({ incomeStatement: income, balanceSheet: sheet }) => (
          <div className="grid gap-4 lg:grid-cols-2">
            <Card title="صورت سود و زیان">
              {income.sections.slice(0, 2).map((s) => (
                <SectionBlock key={s.key} section={s} hideEmpty />
              ))}
              <FigureLine label="سود ناخالص" value={income.grossProfit} />
              <div className="h-3" />
              {income.sections.slice(2, 3).map((s) => (
                <SectionBlock key={s.key} section={s} hideEmpty />
              ))}
              <FigureLine label="سود عملیاتی" value={income.operatingProfit} />
              <div className="h-3" />
              {income.sections.slice(3).map((s) => (
                <SectionBlock key={s.key} section={s} hideEmpty />
              ))}
              <FigureLine label="سود (زیان) خالص" value={income.netProfit} strong />
            </Card>
            <Card title="ترازنامه">
              {sheet.assets.map((s) => (
                <SectionBlock key={s.key} section={s} hideEmpty />
              ))}
              <FigureLine label="جمع دارایی‌ها" value={sheet.totalAssets} strong />
              <div className="h-3" />
              {sheet.liabilities.map((s) => (
                <SectionBlock key={s.key} section={s} hideEmpty />
              ))}
              <SectionBlock section={sheet.equity} hideEmpty />
              <FigureLine label="جمع بدهی‌ها و حقوق مالکانه" value={sheet.totalLiabilitiesEquity} strong />
              {!sheet.balanced && (
                <p className="mt-2 text-sm text-red-600 dark:text-red-400">ترازنامه تراز نیست؛ اسناد را بررسی کنید.</p>
              )}
            </Card>
          </div>
        )}
      </ReportBody>
    </div>
  );
}
