"use client";

import { useState } from "react";
import Link from "next/link";
import { useQuery } from "@tanstack/react-query";
import { Badge, Card, DateInput, Field, ListView, Money, PageHeader, QueryError, Table, TableHead, Td, cn, todayIso, usePreloadWhenIdle } from "@/frame/ui";
import { fieldSalesVocabulary } from "@/framework/engines";
import { formatJalali, toPersianDecimal, toPersianDigits, type IsoDate } from "@/framework/value";
import { mapLink } from "@/archetypes/shared";
import { RouteDialog, RoutesCard } from "./RoutesCard";
import { NewTripDialog, TripDetail, TripsCard } from "./TripsCard";
import { type VisitRecord } from "./model";
import { fieldReportQuery, fieldVisitsQuery } from "./queries";

function VisitsDetail({ visits }: { visits: readonly VisitRecord[] }) {
  return (
    <details className="mt-3 text-sm">
      <summary>{`ریز ویزیت‌ها (${toPersianDigits(visits.length)})`}</summary>
      <Table className="mt-2">
        <TableHead columns={["زمان", "ویزیتور", "مشتری", "نتیجه", "مبلغ", "موقعیت"]} />
        <tbody>
          {visits.map((v) => {
            const map = mapLink(v.lat, v.lng);
            return (
              <tr key={String(v.id)}>
                <Td>{formatJalali(new Date(v.at), "d MMM HH:mm")}</Td>
                <Td>{v.visitor}</Td>
                <Td>
                  {v.customer}
                  {v.note && <p className="text-xs text-gray-500 dark:text-gray-400">{v.note}</p>}
                </Td>
                <Td>{fieldSalesVocabulary.VISIT_OUTCOME_LABEL[v.result] ?? v.result}</Td>
                <Td>
                  <Money value={v.amount} />
                </Td>
                <Td>
                  <span className="flex flex-wrap items-center gap-2">
                    {map ? (
                      <a href={map} target="_blank" rel="noopener noreferrer" className="text-[var(--kelvaro-primary-text)] hover:underline">
                        نقشه
                      </a>
                    ) : (
                      "—"
                    )}
                    {v.offSite && <Badge tone="red">{`خارج از محل (${toPersianDigits(v.distanceM ?? 0)} متر)`}</Badge>}
                  </span>
                </Td>
              </tr>
            );
          })}
        </tbody>
      </Table>
    </details>
  );
}

/** How the visitors did over a range of days, with every visit of the range. */
function PerformanceCard() {
  const [from, setFrom] = useState<IsoDate>(() => todayIso());
  const [to, setTo] = useState<IsoDate>(() => todayIso());
  const report = useQuery(fieldReportQuery(from, to));
  const visits = useQuery(fieldVisitsQuery(from, to));

  return (
    <Card
      title="کارایی ویزیتورها"
      actions={
        <>
          <Field label="از تاریخ">
            {/* Clearing a date keeps the range it had. */}
            <DateInput aria-label="از تاریخ" value={from} onValueChange={(v) => v && setFrom(v)} />
          </Field>
          <Field label="تا تاریخ">
            <DateInput aria-label="تا تاریخ" value={to} onValueChange={(v) => v && setTo(v)} />
          </Field>
        </>
      }
    >
      <ListView query={report} items={report.data} empty={{ title: "در این بازه ویزیتی ثبت نشده" }}>
        {(rows) => (
          <Table>
            <TableHead columns={["ویزیتور", "ویزیت", "مشتری", "موفق", "نرخ موفقیت", "سفارش", "وصول", "خارج از محل"]} />
            <tbody>
              {rows.map((r) => (
                <tr key={String(r.userId)}>
                  <Td>{r.visitor}</Td>
                  <Td>{toPersianDigits(r.visits)}</Td>
                  <Td>{toPersianDigits(r.customers)}</Td>
                  <Td>{toPersianDigits(r.productive)}</Td>
                  <Td>{`${toPersianDecimal(r.strikeRate)}٪`}</Td>
                  <Td>
                    <Money value={r.orders} />
                  </Td>
                  <Td>
                    <Money value={r.collected} />
                  </Td>
                  <Td className={cn(r.offSite > 0 && "text-red-600 dark:text-red-400")}>{toPersianDigits(r.offSite)}</Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
      <QueryError query={visits} />
      {/* The visits are a detail under the table: hidden while their read failed, nothing said when there are none. */}
      {!visits.isError && visits.data && visits.data.length > 0 && <VisitsDetail visits={visits.data} />}
    </Card>
  );
}

export function FieldSalesPage() {
  usePreloadWhenIdle(RouteDialog, NewTripDialog, TripDetail);
  return (
    <div className="space-y-4">
      <PageHeader
        title="پخش و ویزیت"
        description="مسیرهای ویزیت هفتگی، کارایی ویزیتورها، ویزیت‌ها با موقعیت، و سرویس توزیع با تسویه موزع"
        actions={
          <Link
            href="/x/visit"
            className="inline-flex h-11 items-center rounded-lg border border-gray-300 px-4 font-medium text-gray-800 hover:bg-gray-50 dark:border-gray-600 dark:text-gray-100 dark:hover:bg-gray-800"
          >
            صفحه ویزیتور
          </Link>
        }
      />
      <PerformanceCard />
      <RoutesCard />
      <TripsCard />
    </div>
  );
}
