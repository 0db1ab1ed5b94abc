"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Button,
  Card,
  ListView,
  Money,
  PageHeader,
  StatusBadge,
  Table,
  Td,
  Th,
  useBusyAction,
  useToast,
  lazyDialog,
  usePreloadWhenIdle,
  type BadgeTone,
  PageAction,
} from "@/frame/ui";
import { formatJalali, toPersianDigits } from "@/framework/value";
import { useDeliveryStep } from "@/shared/settlement";
import { TEAM_ORDERS_KEY, teamOrdersQuery, WRITE_KEYS } from "./queries";
import type { TeamOrderStatus, TeamOrder } from "./model";

// The dialogs come once the page is idle, or when first opened.
const PlayersDialog = lazyDialog(() => import("./TeamDialogs").then((m) => m.PlayersDialog));
const NewOrderDialog = lazyDialog(() => import("./TeamDialogs").then((m) => m.NewOrderDialog));

/** The statuses with their badge and the page's step toward the next one. */
export const TEAM_ORDER_STATUSES: Readonly<Record<TeamOrderStatus, { label: string; tone: BadgeTone; next?: { label: string; to: TeamOrderStatus } }>> = {
  pending: { label: "در انتظار", tone: "neutral", next: { label: "شروع چاپ", to: "printing" } },
  printing: { label: "در حال چاپ", tone: "blue", next: { label: "آماده شد", to: "ready" } },
  ready: { label: "آماده تحویل", tone: "amber", next: { label: "تحویل", to: "delivered" } },
  delivered: { label: "تحویل شد", tone: "green" },
  cancelled: { label: "لغو", tone: "neutral" },
};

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
  const delivery = useDeliveryStep({ invalidate: WRITE_KEYS });
  const acting = can("sales.invoice.create");

  const step = (order: TeamOrder, to: TeamOrderStatus) => {
    const label = TEAM_ORDER_STATUSES[to].label;
    if (to === "delivered") {
      delivery.start({
        path: `/varzeshi/team-orders/${order.id}/status`,
        // Nothing left to pay still sends an empty payment list.
        body: { to, payments: [] },
        remaining: order.remaining,
        title: `تحویل سفارش ${toPersianDigits(order.number)} — ${order.teamName}`,
        label,
      });
      return;
    }
    void run(`${to}-${order.id}`, async () => {
      await apiRequest(`/varzeshi/team-orders/${order.id}/status`, { method: "POST", body: { to } });
      toast(label, "success");
      await invalidateAfterWrite(qc, ...WRITE_KEYS);
    });
  };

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
              <thead>
                <tr>
                  <Th>شماره</Th>
                  <Th>تیم</Th>
                  <Th>مدل و سایزها</Th>
                  <Th>تحویل</Th>
                  <Th>مبلغ</Th>
                  <Th>وضعیت</Th>
                  <Th />
                </tr>
              </thead>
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
                            <Button
                              size="sm"
                              aria-label={name(status.next.label)}
                              disabled={busy !== null || delivery.busy}
                              loading={busy === `${status.next.to}-${o.id}`}
                              onClick={() => step(o, status.next!.to)}
                            >
                              {status.next.label}
                            </Button>
                          )}
                          {acting && open && (
                            <Button
                              size="sm"
                              variant="ghost"
                              aria-label={name("لغو")}
                              disabled={busy !== null || delivery.busy}
                              loading={busy === `cancelled-${o.id}`}
                              onClick={() => step(o, "cancelled")}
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
