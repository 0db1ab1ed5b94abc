"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Button,
  Card,
  Code,
  LineGate,
  ListView,
  Money,
  PageHeader,
  StatusBadge,
  lazyDialog,
  usePreloadWhenIdle,
  PageAction,
} from "@/frame/ui";
import { formatJalali, joinParts, toPersianDigits } from "@/framework/value";
import { useDeliveryStep } from "@/shared/settlement";
import { FLOWER_ORDER_STATUSES, FLOWER_ORDER_TYPES, type FlowerOrderStatus } from "./model";
import { flowerOrdersQuery, flowerStepSettlement } from "./queries";
import { type FlowerOrder } from "./shared";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.GOL_LINE);

// The dialogs come once the page is idle, or when first opened.
const CourierDialog = lazyDialog(() => import("./OrderDialogs").then((m) => m.CourierDialog));
const NewOrderDialog = lazyDialog(() => import("./OrderDialogs").then((m) => m.NewOrderDialog));

const muted = "text-gray-600 dark:text-gray-400";

const typeLabel = (type: string) => FLOWER_ORDER_TYPES.find((t) => t.value === type)?.label ?? type;

export function OrdersPage() {
  return (
    <LineGate line={loadLine}>
      <Orders />
    </LineGate>
  );
}

function Orders() {
  const { can } = useSession();
  const list = useQuery(flowerOrdersQuery());
  const [sending, setSending] = useState<FlowerOrder | null>(null);
  const [creating, setCreating] = useState(false);
  const step = useDeliveryStep({ onDone: () => setSending(null) });
  const acting = can("sales.invoice.create");
  usePreloadWhenIdle(CourierDialog, NewOrderDialog);

  const move = (order: FlowerOrder, to: FlowerOrderStatus, extra: Record<string, unknown> = {}) =>
    step.start({
      write: flowerStepSettlement(order.id, { to, ...extra }),
      remaining: to === "delivered" ? order.remaining : null,
      title: "تسویه سفارش " + toPersianDigits(order.number),
      label: FLOWER_ORDER_STATUSES[to].label,
    });

  return (
    <div className="space-y-4">
      <PageHeader
        title="سفارش و ارسال"
        description="دسته‌گل، تاج‌گل، سبد و باکس؛ کارت پیام، پیک و تحویل"
        actions={acting && <PageAction onClick={() => setCreating(true)}>سفارش</PageAction>}
      />
      <ListView query={list} items={list.data} empty={{ title: "سفارشی ثبت نشده", action: acting ? { label: "سفارش", onClick: () => setCreating(true) } : undefined }}>
        {(orders) => (
          <div className="grid gap-3 md:grid-cols-2 xl:grid-cols-3">
            {orders.map((o) => {
              const next = FLOWER_ORDER_STATUSES[o.status]?.next ?? null;
              const n = toPersianDigits(o.number);
              const left = BigInt(/^\d+$/.test(o.remaining ?? "") ? o.remaining : "0");
              return (
                <Card
                  key={o.id}
                  title={`${typeLabel(o.type)} ${n} — ${o.recipientName}`}
                  actions={<StatusBadge map={FLOWER_ORDER_STATUSES} value={o.status} />}
                >
                  <div className="space-y-1 text-sm" data-testid={`flower-order-${o.number}`}>
                    <div>
                      {"تحویل: "}
                      <b>{formatJalali(new Date(o.deliverAt), "EEEE d MMMM HH:mm")}</b>
                    </div>
                    {o.address && (
                      <div className={muted}>
                        {o.address}
                        {o.recipientPhone && (
                          <>
                            {"، "}
                            <Code>{o.recipientPhone}</Code>
                          </>
                        )}
                      </div>
                    )}
                    {o.stems.length > 0 && <div>{o.stems.map((s) => `${toPersianDigits(s.qty)} ${s.name}`).join("، ")}</div>}
                    {o.cardMessage && <div>{`کارت: «${o.cardMessage}»`}</div>}
                    <div className={muted}>
                      {joinParts(["سفارش‌دهنده: " + o.customer, ...(o.courier ? ["پیک: " + o.courier] : [])])}
                    </div>
                    <div>
                      <Money value={o.total} />
                      {left > 0n && (
                        <>
                          {"، مانده "}
                          <Money value={o.remaining} />
                        </>
                      )}
                    </div>
                    {acting && next && (
                      <div className="flex gap-2 pt-1">
                        <Button
                          size="sm"
                          aria-label={`${next.label} سفارش ${n}`}
                          disabled={step.busy}
                          onClick={() => (next.to === "out" ? setSending(o) : move(o, next.to))}
                        >
                          {next.label}
                        </Button>
                        <Button size="sm" variant="ghost" aria-label={`لغو سفارش ${n}`} disabled={step.busy} onClick={() => move(o, "cancelled")}>
                          لغو
                        </Button>
                      </div>
                    )}
                  </div>
                </Card>
              );
            })}
          </div>
        )}
      </ListView>
      {step.dialog}
      {sending && (
        <CourierDialog
          order={sending}
          busy={step.busy}
          onSend={(courier) => move(sending, "out", { courier })}
          onClose={() => setSending(null)}
        />
      )}
      {creating && <NewOrderDialog onClose={() => setCreating(false)} />}
    </div>
  );
}
