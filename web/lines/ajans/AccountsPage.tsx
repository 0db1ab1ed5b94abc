"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  DateInput,
  Field,
  ListView,
  Money,
  PageHeader,
  Table,
  Td,
  Th,
  addDaysAtNoon,
  localMidnightRange,
  todayIso,
  lazyDialog,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { toPersianDigits, type IsoDate } from "@/framework/value";
import { toAmount } from "@/shared/account-lookups";
import { type CorporateStatement, type TaxiDriver, DRIVER_SETTLE_LABEL, type DriverSettleKind } from "./model";
import { ajansCorporateQuery, ajansDriversQuery } from "./queries";

// The dialogs come once the page is idle, or when first opened.
const SettleDriver = lazyDialog(() => import("./AccountDialogs").then((m) => m.SettleDriver));
const StatementDialog = lazyDialog(() => import("./AccountDialogs").then((m) => m.StatementDialog));

function DriversCard() {
  const { can } = useSession();
  const drivers = useQuery(ajansDriversQuery());
  const [settle, setSettle] = useState<{ driver: TaxiDriver; kind: DriverSettleKind } | null>(null);
  const canSettle = can("treasury.receive");

  return (
    <Card title="رانندگان">
      <ListView query={drivers} items={drivers.data} empty={{ title: "هنوز سفری ثبت نشده", description: "سفرها در «اعزام سفر» ثبت می‌شوند.", action: { label: "اعزام سفر", href: "/ajans/dispatch" } }}>
        {(rows) => (
          <Table>
            <thead>
              <tr>
                <Th>راننده</Th>
                <Th>وضعیت</Th>
                <Th>امروز</Th>
                <Th>مانده</Th>
                {canSettle && <Th />}
              </tr>
            </thead>
            <tbody>
              {rows.map((d) => {
                const balance = toAmount(d.balance);
                const kind: DriverSettleKind = balance < 0n ? "pay" : "receive";
                return (
                  <tr key={String(d.id)} data-testid={`driver-${d.id}`}>
                    <Td>
                      <div>{d.name}</div>
                      <div className="text-xs text-gray-600 dark:text-gray-400">
                        <Code kind="phone">{d.mobile}</Code>
                      </div>
                    </Td>
                    <Td>{d.busy ? <Badge tone="blue">در سفر</Badge> : <Badge tone="green">آزاد</Badge>}</Td>
                    <Td>
                      {`${toPersianDigits(d.todayTrips)} سفر، `}
                      <Money value={d.todayFares} />
                    </Td>
                    <Td>
                      {balance === 0n ? (
                        <Badge tone="neutral">تسویه</Badge>
                      ) : (
                        <span className="flex items-center gap-1">
                          <Money value={balance < 0n ? -balance : balance} />
                          {balance < 0n ? <Badge tone="amber">طلبکار</Badge> : <Badge tone="blue">بدهکار</Badge>}
                        </span>
                      )}
                    </Td>
                    {canSettle && (
                      <Td>
                        {balance !== 0n && (
                          <Button size="sm" variant="outline" onClick={() => setSettle({ driver: d, kind })}>
                            {DRIVER_SETTLE_LABEL[kind]}
                          </Button>
                        )}
                      </Td>
                    )}
                  </tr>
                );
              })}
            </tbody>
          </Table>
        )}
      </ListView>
      {settle && <SettleDriver driver={settle.driver} kind={settle.kind} onClose={() => setSettle(null)} />}
    </Card>
  );
}

function CorporateCard() {
  const [from, setFrom] = useState<IsoDate | null>(() => addDaysAtNoon(todayIso(), -30));
  const [to, setTo] = useState<IsoDate | null>(() => todayIso());
  const [shown, setShown] = useState<CorporateStatement | null>(null);
  // From the start of the first day to the start of the day after the last: the last day counts whole.
  const start = localMidnightRange(from)?.from ?? null;
  const end = localMidnightRange(to)?.to ?? null;
  const list = useQuery({ ...ajansCorporateQuery(start, end), enabled: start !== null && end !== null });

  return (
    <Card
      title="صورت‌حساب سازمانی"
      actions={
        <span className="flex flex-wrap gap-2">
          <Field label="از تاریخ">
            <DateInput aria-label="از تاریخ" value={from} onValueChange={setFrom} />
          </Field>
          <Field label="تا تاریخ">
            <DateInput aria-label="تا تاریخ" value={to} onValueChange={setTo} />
          </Field>
        </span>
      }
    >
      <ListView query={list} items={list.data} empty={{ title: "در این بازه سفر سازمانی نیست" }}>
        {(rows) => (
          <Table>
            <thead>
              <tr>
                <Th>مشتری</Th>
                <Th>سفرها</Th>
                <Th>جمع کرایه</Th>
                <Th>مانده حساب</Th>
                <Th />
              </tr>
            </thead>
            <tbody>
              {rows.map((r) => (
                <tr key={String(r.id)}>
                  <Td>{r.name}</Td>
                  <Td>{toPersianDigits(r.count)}</Td>
                  <Td>
                    <Money value={r.total} />
                  </Td>
                  <Td>
                    <Money value={r.balance} />
                  </Td>
                  <Td>
                    <Button size="sm" variant="outline" onClick={() => setShown(r)}>
                      ریز سفرها
                    </Button>
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
      {shown && <StatementDialog row={shown} onClose={() => setShown(null)} />}
    </Card>
  );
}

/** Each driver's balance with its settlement, and the corporate customers' statements. */
export function AccountsPage() {
  usePreloadWhenIdle(SettleDriver, StatementDialog);
  return (
    <div className="space-y-4">
      <PageHeader title="رانندگان و حساب سازمانی" description="مانده هر راننده و صورت‌حساب شرکت‌های طرف قرارداد" />
      <DriversCard />
      <CorporateCard />
    </div>
  );
}
