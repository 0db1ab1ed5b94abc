"use client";

import { useQuery } from "@tanstack/react-query";
import { Card, ListView, Money, PageHeader, Table, TableHead, Td } from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { usePayout } from "@/archetypes/shared/lineKit";
import { type MechanicShare } from "./model";
import { sharePayoutSettlement, sharesQuery } from "./queries";

export function SharesPage() {
  const payout = usePayout<MechanicShare>({
    owed: (row) => row.share,
    title: (row) => `پرداخت سهم ${row.name}`,
    write: sharePayoutSettlement,
    success: (answer) => `سهم ${toPersianDigits((answer as { lines?: number } | undefined)?.lines ?? 0)} ردیف اجرت تسویه شد`,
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
              <TableHead columns={["مکانیک", "ردیف اجرت تسویه‌نشده", "جمع اجرت", "سهم قابل پرداخت", "پرداخت‌شده تاکنون", null]} />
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
