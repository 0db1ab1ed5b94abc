"use client";

import { useQuery } from "@tanstack/react-query";
import { useState } from "react";
import { Card, DateInput, EmptyState, Field, Money, PageHeader, Table, Td, todayIso, TableHead } from "@/frame/ui";
import { ReportBody, toAmount } from "@/shared/account-lookups";
import { groupOverviewQuery, type StatementSection } from "./queries";
import { SectionRows } from "./StatementParts";

function SectionTable({ sections }: { sections: StatementSection[] }) {
  return (
    <table className="w-full text-sm">
      <tbody>
        {sections.map((s) => (
          <SectionRows key={s.key} section={s} />
        ))}
      </tbody>
    </table>
  );
}

/** Every business of the user side by side, and the group's consolidated statements. */
export function GroupPage() {
  const [to, setTo] = useState(todayIso);
  const report = useQuery(groupOverviewQuery(to));

  return (
    <div>
      <PageHeader
        title="گروه شرکت‌ها"
        description="همه کسب‌وکارهای شما زیر یک حساب کاربری؛ مانده‌های متقابل درون‌گروهی (بر اساس شناسه ملی) حذف می‌شود"
        actions={
          <Field label="تا تاریخ">
            {/* Clearing the field keeps the last date. */}
            <DateInput value={to} onValueChange={(v) => v && setTo(v)} />
          </Field>
        }
      />
      <ReportBody query={report}>
        {(r) => (
          <div className="space-y-4">
            <Card title="شرکت‌ها">
              <Table>
                <TableHead columns={["شرکت", "سال مالی", "درآمد", "سود خالص", "نقد و بانک", "دریافتنی", "پرداختنی", "جمع دارایی"]} />
                <tbody>
                  {r.companies.map((c) => (
                    <tr key={c.tenantId}>
                      <Td>{c.name}</Td>
                      <Td>{c.fiscalYear}</Td>
                      <Td>
                        <Money value={c.revenue} />
                      </Td>
                      <Td>
                        <Money value={c.netProfit} colored />
                      </Td>
                      <Td>
                        <Money value={c.cash} />
                      </Td>
                      <Td>
                        <Money value={c.receivables} />
                      </Td>
                      <Td>
                        <Money value={c.payables} />
                      </Td>
                      <Td>
                        <Money value={c.totalAssets} />
                      </Td>
                    </tr>
                  ))}
                </tbody>
              </Table>
              {r.missingFiscalYear.length > 0 && (
                <p className="mt-2 text-sm text-amber-700 dark:text-amber-400">
                  {`سال مالی تاریخ انتخابی در ${r.missingFiscalYear.join("، ")} تعریف نشده است.`}
                </p>
              )}
            </Card>
            {r.consolidated ? (
              <>
                <Card title="سود و زیان تجمیعی">
                  <SectionTable sections={r.consolidated.income.sections} />
                  <p className="mt-2 font-bold">
                    سود خالص گروه: <Money value={r.consolidated.income.netProfit} colored />
                  </p>
                </Card>
                <Card title="ترازنامه تجمیعی">
                  <SectionTable
                    sections={[...r.consolidated.balance.assets, ...r.consolidated.balance.liabilities, r.consolidated.balance.equity]}
                  />
                  <p className="mt-2 text-sm">
                    جمع دارایی‌ها: <Money value={r.consolidated.balance.totalAssets} />، جمع بدهی و حقوق مالکانه:{" "}
                    <Money value={r.consolidated.balance.totalLiabilitiesEquity} />
                  </p>
                </Card>
                <Card title="معاملات و مانده‌های درون‌گروهی">
                  {r.eliminations.length === 0 && r.intercompanySales.length === 0 ? (
                    <EmptyState
                      title="معامله درون‌گروهی شناسایی نشد"
                      description="شخصی که شناسه ملی یا کد اقتصادی آن با یکی از شرکت‌های گروه برابر باشد، درون‌گروهی محسوب می‌شود"
                    />
                  ) : (
                    <>
                      {r.eliminations.length > 0 && (
                        <Table>
                          <TableHead columns={["طلبکار", "بدهکار", "طلب در دفاتر طلبکار", "بدهی در دفاتر بدهکار", "حذف‌شده", "اختلاف (نیاز به تطبیق)"]} />
                          <tbody>
                            {r.eliminations.map((e, i) => (
                              <tr key={i}>
                                <Td>{e.aName}</Td>
                                <Td>{e.bName}</Td>
                                <Td>
                                  <Money value={e.receivable} />
                                </Td>
                                <Td>
                                  <Money value={e.payable} />
                                </Td>
                                <Td>
                                  <Money value={e.eliminated} />
                                </Td>
                                <Td className={toAmount(e.difference) !== 0n ? "text-red-600 dark:text-red-400" : undefined}>
                                  <Money value={e.difference} />
                                </Td>
                              </tr>
                            ))}
                          </tbody>
                        </Table>
                      )}
                      <ul className="mt-2 space-y-1 text-sm">
                        {r.intercompanySales.map((s, i) => (
                          <li key={i}>
                            {`فروش ${s.fromName} به ${s.toName}: `}
                            <Money value={s.amount} />
                          </li>
                        ))}
                      </ul>
                    </>
                  )}
                </Card>
              </>
            ) : (
              <Card>
                <EmptyState
                  title="برای نمای تجمیعی حداقل دو کسب‌وکار لازم است"
                  description="از منوی کسب‌وکارها، شرکت دوم را بسازید یا عضو آن شوید"
                />
              </Card>
            )}
          </div>
        )}
      </ReportBody>
    </div>
  );
}
