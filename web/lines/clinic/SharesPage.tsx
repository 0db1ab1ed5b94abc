"use client";

import { useQuery } from "@tanstack/react-query";
import { Card, ListView, Money, PageHeader, Table, Td, TableHead } from "@/frame/ui";
import { bpToPercentText, toPersianDecimal, toPersianDigits } from "@/framework/value";
import { LineGate, usePayout } from "@/archetypes/shared/lineKit";
import { type PractitionerShare } from "./model";
import { sharePayoutSettlement, sharesQuery } from "./queries";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.CLINIC_LINE);

/** A share in basis points as a percentage: 6000 → "۶۰٪", 4550 → "۴۵٫۵٪". */
export const sharePercentText = (bp: number) => `${toPersianDecimal(bpToPercentText(bp))}٪`;

const settledNotice = (answer: unknown) => `سهم ${toPersianDigits((answer as { count?: unknown } | null)?.count ?? "")} نوبت تسویه شد`;

export function SharesPage() {
  return (
    <LineGate line={loadLine}>
      <Shares />
    </LineGate>
  );
}

function Shares() {
  const payout = usePayout<PractitionerShare>({
    owed: (p) => p.share,
    title: (p) => `پرداخت سهم ${p.name}`,
    write: sharePayoutSettlement,
    success: settledNotice,
    allowCredit: true,
  });
  const list = useQuery(sharesQuery());

  return (
    <div className="space-y-4">
      <PageHeader
        title="سهم پزشکان"
        description="سهم هر پزشک از نوبت‌های انجام‌شده (درصد سهم در تنظیم پرسنل نوبت‌دهی)؛ تسویه سند تعهد و پرداخت ثبت می‌کند"
      />
      <Card>
        <ListView
          query={list}
          items={list.data}
          empty={{
            title: "پزشکی تعریف نشده",
            description: "در «ابزارهای صنفی ← نوبت‌دهی» برای هر پزشک یک پرسنل با شخص و درصد سهم بسازید.",
            action: { label: "نوبت‌دهی", href: "/x/appointments" },
          }}
        >
          {(rows) => (
            <Table>
              <TableHead columns={["پزشک", "درصد سهم", "نوبت تسویه‌نشده", "مبلغ خدمات", "سهم قابل پرداخت", "پرداخت‌شده تاکنون", ""]} />
              <tbody>
                {rows.map((p) => (
                  <tr key={p.resourceId}>
                    <Td>{p.name}</Td>
                    <Td>{sharePercentText(p.shareBp)}</Td>
                    <Td>{toPersianDigits(p.count)}</Td>
                    <Td>
                      <Money value={p.gross} />
                    </Td>
                    <Td>
                      <Money value={p.share} className="font-bold" />
                    </Td>
                    <Td>
                      <Money value={p.paid} />
                    </Td>
                    <Td>
                      {payout.button(p)}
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
