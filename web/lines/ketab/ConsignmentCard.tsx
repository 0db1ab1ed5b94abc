"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import { Badge, Button, Card, Code, ErrorState, ListView, Money, Table, TableHead, Td, useBusyAction, useToast } from "@/frame/ui";
import { formatJalali, joinParts, readServiceRial, toPersianDigits } from "@/framework/value";
import { LazySettleAndPost as SettleAndPost } from "@/shared/settlement";
import { formatIsbn } from "./isbn";
import {
  consignmentsWritten,
  ketabConsignQuery,
  type PublisherConsignment,
  publisherSettlement,
  returnIntake,
} from "./queries";

const muted = "text-xs text-gray-600 dark:text-gray-400";

export function ConsignmentCard() {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const list = useQuery(ketabConsignQuery());
  const [settling, setSettling] = useState<PublisherConsignment | null>(null);
  const [settleOpen, setSettleOpen] = useState(false);
  const returns = can("purchase.invoice.create");
  // Only a publisher whose amount reads is offered the settlement.
  const settlingTotal = settling ? readServiceRial(settling.dueAmount) : null;

  const giveBack = (intakeId: string) =>
    run("return-" + intakeId, async () => {
      const answer = await returnIntake(intakeId);
      toast(`${toPersianDigits(answer?.qty ?? 0)} جلد به ناشر مرجوع شد`, "success");
      await consignmentsWritten(qc);
    });

  return (
    <Card title="امانی ناشران">
      <ListView query={list} items={list.data} empty={{ title: "کتاب امانی بازی نیست", description: "کتاب امانی ناشر را در «دریافت کتاب» با نوع امانی ثبت کنید." }}>
        {(publishers) => (
          <div className="space-y-4">
            {publishers.map((p) => (
              <section key={p.id} data-testid={`publisher-${p.id}`} className="space-y-2">
                <div className="flex flex-wrap items-center justify-between gap-2">
                  <div className="flex flex-wrap items-center gap-2">
                    <span className="font-medium">
                      {joinParts([
                        p.name,
                        `در قفسه ${toPersianDigits(p.remaining)} جلد`,
                        `فروش‌رفته تسویه‌نشده ${toPersianDigits(p.dueQty)} جلد`,
                      ])}
                    </span>
                    {p.overdue > 0 && <Badge tone="red">{`مهلت مرجوعی گذشته: ${toPersianDigits(p.overdue)}`}</Badge>}
                  </div>
                  {can("treasury.receive") && p.dueQty > 0 && readServiceRial(p.dueAmount) !== null && (
                    <Button
                      size="sm"
                      onClick={() => {
                        setSettling(p);
                        setSettleOpen(true);
                      }}
                    >
                      {"تسویه "}
                      <Money value={p.dueAmount} />
                    </Button>
                  )}
                </div>
                {/* Not a failed read: the answer came with an amount that cannot be read. */}
                {p.dueQty > 0 && readServiceRial(p.dueAmount) === null && (
                  <ErrorState message={`مبلغ تسویه ${p.name} از سرویس خوانا نیست`} onRetry={() => void list.refetch()} />
                )}
                <Table>
                  <TableHead columns={["کتاب", "دریافتی", "فروش‌رفته", "در قفسه", "مهلت", null]} />
                  <tbody>
                    {p.lines.map((l) => (
                      <tr key={`${l.intakeId}/${l.isbn}`}>
                        <Td>
                          <div>{l.title}</div>
                          <div className={muted}>
                            <Code>{formatIsbn(l.isbn)}</Code>
                          </div>
                        </Td>
                        <Td>
                          <div>{toPersianDigits(l.received)}</div>
                          {l.returned > 0 && <div className={muted}>{`مرجوع ${toPersianDigits(l.returned)}`}</div>}
                        </Td>
                        <Td>
                          <div>{toPersianDigits(l.sold)}</div>
                          {l.settled > 0 && <div className={muted}>{`تسویه ${toPersianDigits(l.settled)}`}</div>}
                        </Td>
                        <Td>{toPersianDigits(l.remaining)}</Td>
                        <Td>{l.returnBy ? formatJalali(new Date(l.returnBy), "d MMMM") : "—"}</Td>
                        <Td>
                          {returns && l.remaining > 0 && (
                            <Button
                              size="sm"
                              variant="secondary"
                              aria-label={`مرجوعی باقیمانده ${l.title}`}
                              loading={busy === "return-" + l.intakeId}
                              disabled={busy !== null}
                              onClick={() => void giveBack(l.intakeId)}
                            >
                              مرجوعی باقیمانده
                            </Button>
                          )}
                        </Td>
                      </tr>
                    ))}
                  </tbody>
                </Table>
              </section>
            ))}
          </div>
        )}
      </ListView>
      {settling && settlingTotal !== null && (
        <SettleAndPost
          open={settleOpen}
          onClose={() => setSettleOpen(false)}
          total={settlingTotal}
          allowCredit={false}
          title={"تسویه امانی — " + settling.name}
          write={publisherSettlement(settling.id)}
          success={`تسویه با ${settling.name} ثبت شد`}
          onDone={() => setSettling(null)}
        />
      )}
    </Card>
  );
}
