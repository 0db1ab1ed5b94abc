"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  TableHead,
  Button,
  Card,
  ListView,
  Money,
  PageHeader,
  StatusBadge,
  Table,
  Td,
  useBusyAction,
  useToast,
  lazyDialog,
  usePreloadWhenIdle,
  PageAction,
  StageButton,
} from "@/frame/ui";
import { formatJalali, toPersianDigits } from "@/framework/value";
import { useDeliveryStep } from "@/shared/settlement";
import { advanceTeamOrder, deliverTeamOrderSettlement, setTeamOrderStatus, teamOrdersQuery } from "./queries";
import { TEAM_ORDER_STAGES, TEAM_ORDER_STATUSES, type TeamOrder } from "./model";

// The dialogs come once the page is idle, or when first opened.
const PlayersDialog = lazyDialog(() => import("./TeamDialogs").then((m) => m.PlayersDialog));
const NewOrderDialog = lazyDialog(() => import("./TeamDialogs").then((m) => m.NewOrderDialog));

export { TEAM_ORDERS_KEY } from "./queries";
export type { TeamOrder, TeamOrderStatus } from "./model";

const muted = "text-xs text-gray-600 dark:text-gray-400";
const countsText = (counts: Record<string, number>) =>
  Object.entries(counts ?? {})
    .map(([size, n]) => `${size}: ${toPersianDigits(n)}`)
    .join("، ");

export function TeamsPage() {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [creating, setCreating] = useState(false);
  const [players, setPlayers] = useState<TeamOrder | null>(null);
  usePreloadWhenIdle(PlayersDialog, NewOrderDialog);
  const list = useQuery(teamOrdersQuery());
  const delivery = useDeliveryStep();
  const acting = can("sales.invoice.create");

  const cancel = (order: TeamOrder) =>
    void run(`cancelled-${order.id}`, async () => {
      await setTeamOrderStatus(qc, order.id, "cancelled");
      toast(TEAM_ORDER_STATUSES.cancelled.label, "success");
    });

  return (
    <div className="space-y-4">
      <PageHeader
        title="سفارش تیمی"
        description="لباس تیم با نام و شماره هر بازیکن، بیعانه و تحویل"
        actions={acting && <PageAction onClick={() => setCreating(true)}>سفارش تیمی</PageAction>}
      />
      <Card>
        <ListView query={list} items={list.data} empty={{ title: "سفارش تیمی ثبت نشده", action: acting ? { label: "سفارش تیمی", onClick: () => setCreating(true) } : undefined }}>
          {(rows) => (
            <Table>
              <TableHead columns={["شماره", "تیم", "مدل و سایزها", "تحویل", "مبلغ", "وضعیت", ""]} />
              <tbody>
                {rows.map((o) => {
                  const status = TEAM_ORDER_STATUSES[o.status];
                  const open = o.status === "pending" || o.status === "printing" || o.status === "ready";
                  const name = (label: string) => `${label} سفارش ${toPersianDigits(o.number)}`;
                  return (
                    <tr key={o.id} data-testid={`team-order-${o.number}`}>
                      <Td>{toPersianDigits(o.number)}</Td>
                      <Td>
                        <div>{o.teamName}</div>
                        <div className={muted}>{o.customer}</div>
                      </Td>
                      <Td>
                        <div>{o.model}</div>
                        <div className={muted}>{countsText(o.counts)}</div>
                      </Td>
                      <Td>{o.dueAt ? formatJalali(new Date(o.dueAt), "d MMMM") : "—"}</Td>
                      <Td>
                        <Money value={o.total} />
                        <div className={muted}>
                          {"مانده "}
                          <Money value={o.remaining} />
                        </div>
                      </Td>
                      <Td>
                        <StatusBadge map={TEAM_ORDER_STATUSES} value={o.status} />
                      </Td>
                      <Td>
                        <div className="flex flex-wrap gap-1">
                          <Button size="sm" variant="secondary" aria-label={name("بازیکنان")} onClick={() => setPlayers(o)}>
                            بازیکنان
                          </Button>
                          {acting && status?.next && (
                            <StageButton
                              stages={TEAM_ORDER_STAGES}
                              value={o.status}
                              advance={(to) => advanceTeamOrder(qc, o.id, to)}
                              number={o.number}
                              ariaLabel={name(status.next.label)}
                              delivery={{
                                to: "delivered",
                                step: delivery,
                                write: deliverTeamOrderSettlement(o.id),
                                remaining: o.remaining,
                                title: `تحویل سفارش ${toPersianDigits(o.number)} — ${o.teamName}`,
                              }}
                              disabled={busy !== null}
                            />
                          )}
                          {acting && open && (
                            <Button
                              size="sm"
                              variant="ghost"
                              aria-label={name("لغو")}
                              disabled={busy !== null || delivery.busy}
                              loading={busy === `cancelled-${o.id}`}
                              onClick={() => cancel(o)}
                            >
                              لغو
                            </Button>
                          )}
                        </div>
                      </Td>
                    </tr>
                  );
                })}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {delivery.dialog}
      {players && <PlayersDialog order={players} onClose={() => setPlayers(null)} />}
      {creating && <NewOrderDialog onClose={() => setCreating(false)} />}
    </div>
  );
}
