"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  LineGate,
  ListView,
  Money,
  PageHeader,
  ProgressBar,
  lazyDialog,
  usePreloadWhenIdle,
  type BadgeTone,
  PageAction,
} from "@/frame/ui";
import { joinParts, toPersianDigits } from "@/framework/value";
import { useDeliveryStep } from "@/shared/settlement";
import { day, type FurnitureOrder, type FurnitureStage } from "./model";
import { furnitureOrdersQuery, advanceFurnitureSettlement } from "./queries";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.MOBL_LINE);

export type { FurnitureStage, FurnitureOrder, FurnitureQuote } from "./model";

// The dialogs come once the page is idle, or when first opened.
const NewOrderDialog = lazyDialog(() => import("./OrderDialogs").then((m) => m.NewOrderDialog));

/** The workshop stages in their order, with their labels. */
export const FURNITURE_STAGES: ReadonlyArray<{ stage: FurnitureStage; label: string }> = [
  { stage: "ordered", label: "ثبت سفارش" },
  { stage: "frame", label: "ساخت اسکلت" },
  { stage: "upholstery", label: "رویه‌کوبی" },
  { stage: "finishing", label: "رنگ و تکمیل" },
  { stage: "ready", label: "آماده تحویل" },
  { stage: "delivered", label: "تحویل و نصب" },
];
export const FURNITURE_CANCELLED = { stage: "cancelled", label: "لغو" } as const;

export { FURNITURE_ORDERS_KEY } from "./queries";
const muted = "text-sm text-gray-600 dark:text-gray-400";

/** The stage after an order's status; none for a delivered or cancelled order. */
export function nextFurnitureStage(status: string): { stage: FurnitureStage; label: string } | null {
  const at = FURNITURE_STAGES.findIndex((s) => s.stage === status);
  return at < 0 || at === FURNITURE_STAGES.length - 1 ? null : FURNITURE_STAGES[at + 1];
}

function statusTone(status: string): BadgeTone {
  if (status === "delivered") return "green";
  if (status === "ready") return "amber";
  if (status === "cancelled") return "neutral";
  return "blue";
}

export function OrdersPage() {
  return (
    <LineGate line={loadLine}>
      <Orders />
    </LineGate>
  );
}

function Orders() {
  const { can } = useSession();
  const list = useQuery(furnitureOrdersQuery());
  const step = useDeliveryStep();
  const [creating, setCreating] = useState(false);
  const acting = can("sales.invoice.create");
  usePreloadWhenIdle(NewOrderDialog);

  const move = (order: FurnitureOrder, to: FurnitureStage | "cancelled", label: string) =>
    step.start({
      write: advanceFurnitureSettlement(order.id, to),
      remaining: to === "delivered" ? order.remaining : null,
      title: "تحویل سفارش " + toPersianDigits(order.number),
      label,
      invoicePrefix: "تحویل و نصب ثبت شد — فاکتور ",
    });

  return (
    <div className="space-y-4">
      <PageHeader
        title="سفارش ساخت"
        description="مراحل کارگاه، تولید از فرمول ساخت، حمل و نصب"
        actions={acting && <PageAction onClick={() => setCreating(true)}>سفارش ساخت</PageAction>}
      />
      <ListView query={list} items={list.data} empty={{ title: "سفارش ساختی ثبت نشده", action: acting ? { label: "سفارش ساخت", onClick: () => setCreating(true) } : undefined }}>
        {(orders) => (
          <div className="grid gap-3 md:grid-cols-2">
            {orders.map((o) => {
              const next = nextFurnitureStage(o.status);
              const n = toPersianDigits(o.number);
              return (
                <Card
                  key={o.id}
                  title={`${n} — ${o.model}${o.qty > 1 ? ` × ${toPersianDigits(o.qty)}` : ""}`}
                  actions={
                    <div className="flex gap-1">
                      <Badge tone={statusTone(o.status)}>{o.statusLabel}</Badge>
                      {o.late && <Badge tone="red">دیرکرد</Badge>}
                    </div>
                  }
                >
                  <div className="space-y-1 text-sm" data-testid={`order-${o.number}`}>
                    <div>{joinParts([o.customer, o.address].filter((p) => p))}</div>
                    <div className={muted}>{"پارچه " + joinParts([o.fabric, o.color].filter((p) => p))}</div>
                    <ProgressBar value={o.progress} label={`پیشرفت سفارش ${n}`} />
                    <div className={muted}>
                      {joinParts(["موعد " + day(o.dueAt), ...(o.estimate ? ["تخمین آماده‌شدن " + day(o.estimate)] : [])])}
                    </div>
                    <div>
                      <Money value={o.total} />
                      {"، بیعانه "}
                      <Money value={o.deposit} />
                      {"، مانده "}
                      <Money value={o.remaining} />
                    </div>
                    {acting && next && (
                      <div className="flex gap-2 pt-1">
                        <Button size="sm" aria-label={`${next.label} سفارش ${n}`} disabled={step.busy} onClick={() => move(o, next.stage, next.label)}>
                          {next.label}
                        </Button>
                        {o.status !== "ready" && (
                          <Button
                            size="sm"
                            variant="ghost"
                            aria-label={`لغو سفارش ${n}`}
                            disabled={step.busy}
                            onClick={() => move(o, "cancelled", FURNITURE_CANCELLED.label)}
                          >
                            لغو
                          </Button>
                        )}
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
      {creating && <NewOrderDialog onClose={() => setCreating(false)} />}
    </div>
  );
}
