"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  ListView,
  PageHeader,
  lazyDialog,
  useBusyAction,
  usePreloadWhenIdle,
  useToast,
  type BadgeTone,
  PageAction,
} from "@/frame/ui";
import {
  SettlementDialog,
  sendKeyed,
  serializePayments,
  useMoneySubmission,
  type PaymentLine,
} from "@/shared/settlement";
import { checkoutRequest, previewCheckout } from "@/archetypes/table";
import { joinParts, toPersianDigits } from "@/framework/value";
import { fastfoodQueueQuery, moveQueueOrder, queueCheckoutLeft, queueOrderCreated, queueOrderPaid } from "./queries";
import { typeLabel, type QueueOrder, type QueueStage } from "./model";

export type { MenuItem, QueueOrder, QueueSettings, QueueStage } from "./model";

// The dialogs come once the page is idle, or when first opened.
const NewOrderDialog = lazyDialog(() => import("./QueueDialogs").then((m) => m.NewOrderDialog));
const QueueSettingsDialog = lazyDialog(() => import("./QueueDialogs").then((m) => m.QueueSettingsDialog));

/** Orders taken at other tills show within this time. */
export const QUEUE_REFETCH_MS = 10_000;

export const STAGES: { stage: QueueStage; title: string; tone: BadgeTone; cap: number }[] = [
  { stage: "preparing", title: "در حال آماده‌سازی", tone: "amber", cap: 100 },
  { stage: "ready", title: "آماده تحویل", tone: "green", cap: 100 },
  { stage: "picked", title: "تحویل شده", tone: "neutral", cap: 12 },
];

/** An order that is still open and was not paid before preparation. */
export const unpaid = (order: QueueOrder) => !order.prepaid && order.status === "open";

export function QueuePage() {
  const { can } = useSession();
  const toast = useToast();
  const qc = useQueryClient();
  const queue = useQuery({ ...fastfoodQueueQuery(), refetchInterval: QUEUE_REFETCH_MS });
  const [ordering, setOrdering] = useState(false);
  const [settingsOpen, setSettingsOpen] = useState(false);
  const [settling, setSettling] = useState<{ id: string; total: bigint } | null>(null);
  const { busy, run: act } = useBusyAction();
  const submission = useMoneySubmission();
  const mayOrder = can("sales.invoice.create");
  usePreloadWhenIdle(NewOrderDialog, QueueSettingsDialog);

  const move = (order: QueueOrder, to: "ready" | "pickup") =>
    act(`${order.id}-${to}`, async () => {
      await moveQueueOrder(qc, order.id, to);
    });

  /** Asks the service what the order comes to and opens its settlement. */
  const pay = (orderId: string) =>
    act(`${orderId}-pay`, async () => {
      const { total } = await previewCheckout(orderId);
      setSettling({ id: orderId, total: BigInt(total) });
    });

  const confirm = async (lines: PaymentLine[]) => {
    if (!settling) return;
    const orderId = settling.id;
    const paid = await act("settle", async () => {
      await submission.attempt(checkoutRequest(orderId, serializePayments(lines), undefined, { payFirst: true }), sendKeyed);
    });
    if (!paid) return;
    // Paid: the settlement and the order it came from are done; the cart is never sent again.
    setSettling(null);
    setOrdering(false);
    await queueOrderPaid(qc);
    // The queue number is given at checkout: read the queue again to tell it.
    let no: number | null = null;
    try {
      const orders = await qc.fetchQuery({ ...fastfoodQueueQuery(), staleTime: 0 });
      no = orders.find((o) => String(o.id) === String(orderId))?.no ?? null;
    } catch {
      no = null;
    }
    toast(no === null ? "سفارش ثبت و به آشپزخانه رفت" : `سفارش شماره ${toPersianDigits(no)} ثبت و به آشپزخانه رفت`, "success");
  };

  const newOrderButton = mayOrder && <Button onClick={() => setOrdering(true)}>سفارش جدید</Button>;

  return (
    <div className="space-y-4">
      <PageHeader
        title="صف سفارش و نمایشگر"
        description="سفارش با پرداخت، شماره صف، اعلام آماده روی نمایشگر سالن و تحویل"
        actions={
          <div className="flex flex-wrap gap-2">
            <Button variant="outline" onClick={() => setSettingsOpen(true)}>
              صف و نمایشگر سالن
            </Button>
            {mayOrder && <PageAction onClick={() => setOrdering(true)}>سفارش جدید</PageAction>}
          </div>
        }
      />
      <ListView query={queue} items={queue.data} empty={{ title: "امروز سفارشی ثبت نشده", action: newOrderButton || undefined }}>
        {(orders) => (
          <div className="grid gap-4 md:grid-cols-3">
            {STAGES.map(({ stage, title, cap }) => {
              const inStage = orders.filter((o) => o.stage === stage);
              return (
                <Card key={stage} title={`${title} (${toPersianDigits(inStage.length)})`}>
                  {inStage.length === 0 ? (
                    <p className="text-center text-gray-500 dark:text-gray-400">—</p>
                  ) : (
                    <ul className="space-y-2">
                      {inStage.slice(0, cap).map((order) => (
                        <li key={order.id} className="rounded border p-2" data-testid={`order-${order.id}`}>
                          <div className="flex flex-wrap items-center gap-2">
                            <span className="text-3xl font-bold">{toPersianDigits(order.no)}</span>
                            <Badge>{typeLabel(order.type)}</Badge>
                            {unpaid(order) && <Badge tone="red">پرداخت‌نشده</Badge>}
                          </div>
                          <p className="text-sm">
                            {joinParts(order.lines.map((l) => `${l.name} × ${toPersianDigits(l.qty)}`))}
                          </p>
                          {mayOrder && (
                            <div className="mt-1 flex gap-2">
                              {unpaid(order) && (
                                <Button size="sm" variant="outline" disabled={busy !== null} onClick={() => void pay(order.id)}>
                                  پرداخت
                                </Button>
                              )}
                              {order.stage === "preparing" && (
                                <Button size="sm" disabled={busy !== null} onClick={() => void move(order, "ready")}>
                                  آماده
                                </Button>
                              )}
                              {order.prepaid && order.stage === "ready" && (
                                <Button size="sm" disabled={busy !== null} onClick={() => void move(order, "pickup")}>
                                  تحویل
                                </Button>
                              )}
                            </div>
                          )}
                        </li>
                      ))}
                    </ul>
                  )}
                </Card>
              );
            })}
        </div>
        )}
      </ListView>

      {ordering && (
        <NewOrderDialog
          onClose={() => setOrdering(false)}
          onCreated={async (id) => {
            await queueOrderCreated(qc);
            // The order exists now: if its payment cannot open, it waits on the board, unpaid, and this
            // cart is not offered again as a new order.
            if (!(await pay(id))) setOrdering(false);
          }}
        />
      )}
      <SettlementDialog
        open={settling !== null}
        total={settling?.total ?? 0n}
        allowCredit={false}
        title="دریافت وجه سفارش"
        busy={busy === "settle"}
        onClose={() => {
          setSettling(null);
          setOrdering(false);
          void queueCheckoutLeft(qc);
        }}
        onConfirm={(lines) => void confirm(lines)}
      />
      {settingsOpen && <QueueSettingsDialog onClose={() => setSettingsOpen(false)} />}
    </div>
  );
}
