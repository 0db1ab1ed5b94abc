"use client";

import { useQuery } from "@tanstack/react-query";
import { Card, ListView, Money, PageHeader, Table, Td, Th } from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { usePayout } from "@/archetypes/shared/lineKit";
import { SHARES_KEY, type MechanicShare } from "./model";
import { sharesQuery } from "./queries";

export function SharesPage() {
  const payout = usePayout<MechanicShare>({
    owed: (row) => row.share,
    title: (row) => `پرداخت سهم ${row.name}`,
    path: (row) => `/mekaniki/shares/${row.technicianId}/settle`,
    success: (answer) => `سهم ${toPersianDigits((answer as { lines?: number } | undefined)?.lines ?? 0)} ردیف اجرت تسویه شد`,
    invalidate: [SHARES_KEY],
    allowCredit: true,
  });
  const list = useQuery(sharesQuery());

  return (
    <div className="space-y-4">
      <PageHeader
        title="سهم مکانیک‌ها"
        description="سهم هر مکانیک از اجرت کارت‌های تحویل‌شده؛ تسویه سند تعهد و پرداخت ثبت می‌کند"
      />
      <Card>
        <ListView
          query={list}
          items={list.data}
          empty={{ title: "سهمی ثبت نشده", description: "در کارت کار برای ردیف‌های اجرت مکانیک و درصد سهم را تعیین کنید.", action: { label: "کارت‌های کار", href: "/x/jobs" } }}
        >
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>مکانیک</Th>
                  <Th>ردیف اجرت تسویه‌نشده</Th>
                  <Th>جمع اجرت</Th>
                  <Th>سهم قابل پرداخت</Th>
                  <Th>پرداخت‌شده تاکنون</Th>
                  <Th />
                </tr>
              </thead>
              <tbody>
                {rows.map((row) => (
                  <tr key={row.technicianId}>
                    <Td>{row.name}</Td>
                    <Td>{toPersianDigits(row.lines)}</Td>
                    <Td>
                      <Money value={row.labor} />
                    </Td>
                    <Td>
                      <Money value={row.share} className="font-bold" />
                    </Td>
                    <Td>
                      <Money value={row.paid} />
                    </Td>
                    <Td>
                      {payout.button(row)}
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {payout.dialog}
    </div>
  );
}
