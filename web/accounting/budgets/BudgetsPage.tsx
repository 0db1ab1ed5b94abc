"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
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
  Th,
  cn,
  lazyDialog,
  usePreloadWhenIdle,
  PageAction,
} from "@/frame/ui";
import { JALALI_MONTHS, toPersianDigits } from "@/framework/value";
import { ReportBody, toAmount, useFiscalYearQuery } from "@/shared/account-lookups";
import { usedIsOver, usedText, varianceIsBad, type BudgetReport } from "./model";
import { budgetList, budgetReportQuery } from "./queries";


/** Monthly budgets of income and expense accounts and their comparison with the books. */
// The budget form comes once the page is idle, or when first opened.
const BudgetDialog = lazyDialog(() => import("./BudgetDialogs").then((m) => m.BudgetDialog));

export function BudgetsPage() {
  const { can } = useSession();
  const manage = can("budget.manage");
  const [selected, setSelected] = useState<string | null>(null);
  const [dialog, setDialog] = useState<{ report: BudgetReport | null } | null>(null);
  usePreloadWhenIdle(BudgetDialog);
  const budgets = useFiscalYearQuery(budgetList);
  const report = useQuery({ ...budgetReportQuery(selected ?? ""), enabled: selected !== null });

  return (
    <div className="space-y-4">
      <PageHeader
        title="بودجه"
        description="بودجه ماهانه درآمد و هزینه و مقایسه با عملکرد واقعی (به تفکیک مرکز هزینه یا پروژه)"
        actions={manage && <PageAction onClick={() => setDialog({ report: null })}>بودجه جدید</PageAction>}
      />
      <Card>
        <ListView query={budgets} items={budgets.fetchStatus === "idle" && !budgets.data ? [] : budgets.data} empty={{ title: "بودجه‌ای برای سال جاری تعریف نشده", action: manage ? { label: "بودجه جدید", onClick: () => setDialog({ report: null }) } : undefined }}>
          {(rows) => (
            <div className="flex flex-wrap gap-2">
              {rows.map((b) => (
                <Button key={b.id} variant={b.id === selected ? "primary" : "outline"} onClick={() => setSelected(b.id)}>
                  {`${b.name} (${toPersianDigits(b._count?.lines ?? 0)} حساب)`}
                </Button>
              ))}
            </div>
          )}
        </ListView>
      </Card>
      {selected !== null && (
        <ReportBody query={report}>
          {(data) => <ReportCard report={data} onEdit={manage ? () => setDialog({ report: data }) : null} />}
        </ReportBody>
      )}
      {dialog && <BudgetDialog report={dialog.report} onClose={() => setDialog(null)} onSaved={setSelected} />}
    </div>
  );
}

function ReportCard({ report, onEdit }: { report: BudgetReport; onEdit: (() => void) | null }) {
  return (
    <Card
      title={`${report.budget.name} — سال ${report.fiscalYear}`}
      actions={onEdit && <Button variant="outline" size="sm" onClick={onEdit}>ویرایش</Button>}
    >
      <div className="overflow-x-auto">
        <Table>
          <thead>
            <tr>
              {["حساب", "بودجه سال", "بودجه تا امروز", "عملکرد", "انحراف", "مصرف"].map((h) => (
                <Th key={h}>{h}</Th>
              ))}
              {JALALI_MONTHS.map((m) => (
                <Th key={m} className="w-20 text-xs">
                  {m}
                </Th>
              ))}
            </tr>
          </thead>
          <tbody>
            {report.lines.map((l) => (
              <tr key={l.accountId}>
                <Td>
                  <Code>{l.code}</Code> {l.name}
                </Td>
                <Td>
                  <Money value={l.budget} />
                </Td>
                <Td>
                  <Money value={l.toDateBudget} />
                </Td>
                <Td>
                  <Money value={l.actual} />
                </Td>
                <Td
                  data-testid="variance"
                  className={varianceIsBad(l.type, toAmount(l.variance)) ? "text-red-600 dark:text-red-400" : "text-green-700 dark:text-green-400"}
                >
                  <Money value={l.variance} />
                </Td>
                <Td>{usedIsOver(l.type, l.usedBp) ? <Badge tone="red">{usedText(l.usedBp)}</Badge> : usedText(l.usedBp)}</Td>
                {l.months.map((m, i) => (
                  <Td
                    key={i}
                    className={cn(
                      "text-xs",
                      l.type !== "revenue" && toAmount(m.actual) > toAmount(m.budget) && "text-red-600 dark:text-red-400",
                    )}
                  >
                    <div>
                      <Money value={m.actual} />
                    </div>
                    <div className="text-gray-500 dark:text-gray-400">
                      <Money value={m.budget} />
                    </div>
                  </Td>
                ))}
              </tr>
            ))}
          </tbody>
        </Table>
      </div>
      <p className="mt-2 text-xs text-gray-600 dark:text-gray-300">
        در ستون ماه‌ها: عدد بالا عملکرد و عدد پایین بودجه است. انحراف = عملکرد منهای بودجه تا ماه جاری.
      </p>
    </Card>
  );
}
