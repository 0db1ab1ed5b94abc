"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  EmptyState,
  lazyDialog,
  LineGate,
  Money,
  PageHeader,
  RecordView,
  Table,
  TableHead,
  Td,
  usePreloadWhenIdle,
} from "@/frame/ui";
import {
  formatJalali,
  JALALI_MONTHS,
  type JalaliMonth,
  serviceRialOrZero,
  shiftJalaliMonth,
  toPersianDigits,
} from "@/framework/value";
import { BUILDING_STATEMENT_KEY, statementKey, statementQuery, type BuildingExpense, type BuildingStatement } from "./queries";
import { PAYERS } from "./model";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.BUILDING_LINE);

export { EXPENSE_CATEGORIES, SPLIT_METHODS } from "./model";

// The dialogs come once the page is idle, or when first opened.
const ExpenseDialog = lazyDialog(() => import("./FundDialogs").then((m) => m.ExpenseDialog));

export { BUILDING_STATEMENT_KEY };
export type { BuildingExpense, BuildingStatement } from "./queries";


export { statementKey };

export function BuildingFundPage() {
  return (
    <LineGate line={loadLine}>
      <BuildingFund />
    </LineGate>
  );
}

function BuildingFund() {
  const { can } = useSession();
  const [asked, setAsked] = useState<JalaliMonth | null>(null);
  const [adding, setAdding] = useState(false);
  usePreloadWhenIdle(ExpenseDialog);
  const statement = useQuery(statementQuery(asked));
  const data = statement.data;
  const move = (n: number) => {
    if (data) setAsked(shiftJalaliMonth({ year: data.year, month: data.month }, n));
  };

  return (
    <div className="space-y-4">
      <PageHeader
        title="هزینه‌ها و صورت‌حساب"
        description="هزینه‌های مشاع، تقسیم بین ساکنان یا مالکان، صندوق ذخیره و صورت‌حساب شفافیت ماهانه"
        actions={
          <>
            <Button variant="secondary" onClick={() => window.print()}>
              چاپ صورت‌حساب
            </Button>
            {can("treasury.pay") && <Button onClick={() => setAdding(true)}>هزینه مشاع</Button>}
          </>
        }
      />
      <RecordView query={statement}>
        {(data) => (
          <div className="print-area space-y-4">
            <Card
              title={`صورت‌حساب ${JALALI_MONTHS[data.month - 1] ?? ""} ${toPersianDigits(data.year)}`}
              actions={
                <>
                  <Button size="sm" variant="outline" aria-label="ماه قبل" onClick={() => move(-1)}>
                    ‹ قبل
                  </Button>
                  <Button size="sm" variant="outline" aria-label="ماه بعد" onClick={() => move(1)}>
                    بعد ›
                  </Button>
                </>
              }
            >
              <div className="grid gap-3 sm:grid-cols-5">
                <Box title="مانده اول ماه" value={data.opening} />
                <Box title="وصول شارژ" value={data.collected} />
                <Box title="کمک‌ها" value={data.donations} />
                <Box title="هزینه‌ها" value={data.spent} />
                <Box title="مانده پایان ماه" value={data.closing} red={serviceRialOrZero(data.closing) < 0n} />
              </div>
              <h3 className="mt-4 font-bold">هزینه‌ها به تفکیک</h3>
              {data.byCat.length === 0 ? (
                <EmptyState title="هزینه‌ای در این ماه نیست" />
              ) : (
                <ul className="mt-2 space-y-1 text-sm">
                  {data.byCat.map((c) => (
                    <li key={c.cat} className="flex justify-between gap-2">
                      <span>{c.label}</span>
                      <Money value={c.amount} />
                    </li>
                  ))}
                </ul>
              )}
              <div className="mt-4 grid gap-2 text-sm sm:grid-cols-2">
                <div>
                  {`صندوق ذخیره (${toPersianDigits(data.reservePct)}٪ شارژ وصول‌شده) `}
                  <Money value={data.reserve} />
                </div>
                <div>
                  {"بدهی واحدها "}
                  <Money value={data.outstanding} className="text-red-700 dark:text-red-400" />
                </div>
              </div>
            </Card>
            <Card title="ریز هزینه‌های ماه">
              {data.expenses.length === 0 ? (
                <EmptyState title="هزینه‌ای ثبت نشده" />
              ) : (
                <Table>
                  <TableHead columns={["تاریخ", "دسته", "شرح", "مبلغ", null]} />
                  <tbody>
                    {data.expenses.map((e) => (
                      <tr key={e.id}>
                        <Td>{formatJalali(e.createdAt, "d MMMM")}</Td>
                        <Td>{e.label}</Td>
                        <Td>{e.description}</Td>
                        <Td>
                          <Money value={e.amount} />
                        </Td>
                        <Td>
                          <div className="flex flex-wrap gap-1">
                            {e.fromReserve && <Badge tone="amber">از صندوق ذخیره</Badge>}
                            {e.sharedTo && <Badge tone="blue">{`تقسیم بین ${PAYERS[e.sharedTo] ?? e.sharedTo}`}</Badge>}
                          </div>
                        </Td>
                      </tr>
                    ))}
                  </tbody>
                </Table>
              )}
            </Card>
          </div>
        )}
      </RecordView>
      {adding && <ExpenseDialog onClose={() => setAdding(false)} />}
    </div>
  );
}

function Box({ title, value, red }: { title: string; value: string; red?: boolean }) {
  return (
    <div className="rounded-lg border border-gray-200 p-3 dark:border-gray-700">
      <div className="text-xs text-gray-600 dark:text-gray-400">{title}</div>
      <div role="group" aria-label={title} className={red ? "font-bold text-red-700 dark:text-red-400" : "font-bold"}>
        <Money value={value} />
      </div>
    </div>
  );
}
