"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { apiRequest } from "@/frame/api";
import { useSession } from "@/frame/session";
import { Button, Card, ListView, Money, PageHeader, Table, Td, Th } from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { SettleAndPost } from "@/devices-pos/settlement";
import { SHARES_KEY, type MechanicShare } from "./model";

const isWhole = (text: string) => /^-?\d+$/.test(text.trim());

/** A share that can be settled: a whole amount other than 0. */
function payable(share: string): boolean {
  return isWhole(share) && BigInt(share.trim()) !== 0n;
}

export function SharesPage() {
  const { can } = useSession();
  const [settling, setSettling] = useState<MechanicShare | null>(null);
  const list = useQuery({ queryKey: SHARES_KEY, queryFn: () => apiRequest<MechanicShare[]>("/mekaniki/shares") });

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
          empty={{ title: "سهمی ثبت نشده", description: "در کارت کار برای ردیف‌های اجرت مکانیک و درصد سهم را تعیین کنید." }}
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
                      {can("treasury.pay") && payable(row.share) && (
                        <Button size="sm" aria-label={`تسویه ${row.name}`} onClick={() => setSettling(row)}>
                          تسویه
                        </Button>
                      )}
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {settling && (
        <SettleAndPost
          key={settling.technicianId}
          open
          onClose={() => setSettling(null)}
          total={BigInt(settling.share.trim())}
          allowCredit
          title={`پرداخت سهم ${settling.name}`}
          path={`/mekaniki/shares/${settling.technicianId}/settle`}
          member="payments"
          success={(answer) => `سهم ${toPersianDigits((answer as { lines?: number } | undefined)?.lines ?? 0)} ردیف اجرت تسویه شد`}
          invalidate={[SHARES_KEY]}
        />
      )}
    </div>
  );
}
