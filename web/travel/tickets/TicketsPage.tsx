"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { formatJalali, serviceRialOrZero, toPersianDigits } from "@/framework/value";
import { useSession } from "@/frame/session";
import { Code, Badge, Button, Card, ListView, Money, PageAction, PageHeader, Table, TableHead, Td, cn, lazyDialog, usePreloadWhenIdle, type ColumnSpec } from "@/frame/ui";
import type { Ticket } from "./types";
import { ticketsQuery } from "./queries";

// The dialogs come once the page is idle, or when first opened.
const IssueTicketDialog = lazyDialog(() => import("./IssueTicketDialog").then((m) => m.IssueTicketDialog));
const RefundTicketDialog = lazyDialog(() => import("./RefundTicketDialog").then((m) => m.RefundTicketDialog));

function travelDay(instant: string | null): string {
  if (!instant) return "—";
  const d = new Date(instant);
  return Number.isNaN(d.getTime()) ? "—" : formatJalali(d, "d MMMM");
}

/** Count and fee sum of the tickets still issued; refunded ones no longer earn their fee. */
function activeFees(tickets: readonly Ticket[]): { count: number; sum: bigint } {
  let count = 0;
  let sum = 0n;
  for (const t of tickets) {
    if (t.status !== "issued") continue;
    count += 1;
    sum += serviceRialOrZero(t.margin);
  }
  return { count, sum };
}

const COLUMNS: readonly ColumnSpec[] = [
  { title: "شماره", kind: "number" },
  { title: "نوع", kind: "status" },
  { title: "مسیر / PNR", kind: "text" },
  { title: "تاریخ سفر", kind: "date" },
  { title: "مسافران", kind: "text" },
  { title: "مشتری", kind: "text" },
  { title: "تأمین‌کننده", kind: "text" },
  { title: "نرخ", kind: "amount" },
  { title: "فروش", kind: "amount" },
  { title: "کارمزد", kind: "amount" },
  { title: "", kind: "actions" },
];

/** The ticket desk: every ticket with its fee, issuing with the customer's payment, and refunds. */
export function TicketsPage() {
  const { can } = useSession();
  const canIssue = can("sales.invoice.create");
  const canRefund = can("sales.void");
  const [issuing, setIssuing] = useState(false);
  const [refunding, setRefunding] = useState<Ticket | null>(null);
  usePreloadWhenIdle(IssueTicketDialog, RefundTicketDialog);

  const query = useQuery(ticketsQuery());
  const tickets = query.data;
  const fees = tickets ? activeFees(tickets) : null;

  return (
    <div>
      <PageHeader
        title="صدور بلیت"
        description="نرخ بلیت امانی بین مسافر و تأمین‌کننده؛ فقط کارمزد آژانس درآمد است"
        actions={canIssue ? <PageAction onClick={() => setIssuing(true)}>صدور بلیت</PageAction> : undefined}
      />
      <Card
        title="بلیت‌ها"
        // The fee total is hidden while the list's read failed, never shown from rows no longer on screen.
        actions={
          fees && !query.isError ? (
            <span className="text-sm">
              کارمزد {toPersianDigits(fees.count)} بلیت فعال: <Money value={fees.sum} className="font-bold" />
            </span>
          ) : undefined
        }
      >
        <ListView query={query} items={tickets} empty={{ title: "بلیتی صادر نشده", action: canIssue ? { label: "صدور بلیت", onClick: () => setIssuing(true) } : undefined }}>
          {(rows) => (
            // Eleven columns: narrower cell padding keeps the table within its card at 1366 px.
            <Table className="[&_td]:px-2 [&_th]:px-2">
              <TableHead columns={COLUMNS} />
              <tbody>
                {rows.map((t) => {
                  const refunded = t.status === "refunded";
                  return (
                    <tr key={t.id} className={cn(refunded && "bg-gray-50 text-gray-600 dark:bg-gray-800 dark:text-gray-400")}>
                      <Td kind="number">{toPersianDigits(t.number)}</Td>
                      <Td kind="status">{t.kindLabel}</Td>
                      <Td kind="text">
                        <div>{t.route || ""}</div>
                        {t.pnr ? (
                          <div className="text-xs text-gray-600 dark:text-gray-400">
                            <Code>{t.pnr}</Code>
                          </div>
                        ) : null}
                      </Td>
                      <Td kind="date">{travelDay(t.travelDate)}</Td>
                      <Td kind="text">{t.passengers.map((p) => p.name).join("، ")}</Td>
                      <Td kind="text">{t.customer}</Td>
                      <Td kind="text">{t.supplier}</Td>
                      <Td kind="amount">
                        <Money value={t.fare} />
                      </Td>
                      <Td kind="amount">
                        <Money value={t.price} />
                      </Td>
                      <Td kind="amount">
                        <Money value={t.margin} />
                      </Td>
                      <Td kind="actions">
                        {refunded ? (
                          // The penalty under the badge, its word above its amount, so that the column stays as narrow as
                          // the refund button and the table fits its card at 1366 px.
                          <span className="inline-flex flex-col items-start gap-0.5">
                            <Badge tone="red">استرداد</Badge>{" "}
                            <span className="whitespace-normal text-xs">
                              (جریمه <Money value={t.penalty ?? "0"} />)
                            </span>
                          </span>
                        ) : canRefund ? (
                          <Button
                            variant="outline"
                            size="sm"
                            aria-label={`استرداد بلیت ${toPersianDigits(t.number)}`}
                            onClick={() => setRefunding(t)}
                          >
                            استرداد
                          </Button>
                        ) : null}
                      </Td>
                    </tr>
                  );
                })}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {issuing && <IssueTicketDialog onClose={() => setIssuing(false)} />}
      {refunding && <RefundTicketDialog ticket={refunding} onClose={() => setRefunding(null)} />}
    </div>
  );
}
