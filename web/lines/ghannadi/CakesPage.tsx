"use client";

import { useState } from "react";
import { ImageIcon, Plus } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  ListView,
  Money,
  OPEN_STATUSES,
  PageHeader,
  StatusFilter,
  Table,
  TableHead,
  Td,
  lazyDialog,
  useBusyAction,
  usePreloadWhenIdle,
  useToast,
  type BadgeTone,
} from "@/frame/ui";
import { formatJalali, groupedNumber, joinParts, toPersianDigits } from "@/framework/value";
import { useDeliveryStep } from "@/shared/settlement";
import { cakesQuery, cakesWritten, moveCake, deliverCakeSettlement } from "./queries";
import { type CakeOrder, type CakeOrderStatus } from "./model";

export { depositAllowed, dueAtIso } from "./model";
export type { CakeOrder, CakeOrderStatus, CakeQuote } from "./model";

// The dialogs come once the page is idle, or when first opened.
const DesignDialog = lazyDialog(() => import("./CakeDialogs").then((m) => m.DesignDialog));
const OrderDialog = lazyDialog(() => import("./CakeDialogs").then((m) => m.OrderDialog));

export const CAKE_TONES: Readonly<Record<CakeOrderStatus, BadgeTone>> = {
  pending: "neutral",
  baking: "amber",
  ready: "blue",
  delivered: "green",
  cancelled: "red",
};

/** The step after a status and its button's label. */
export const CAKE_NEXT: Readonly<Partial<Record<CakeOrderStatus, { to: CakeOrderStatus; label: string }>>> = {
  pending: { to: "baking", label: "شروع پخت" },
  baking: { to: "ready", label: "آماده شد" },
};

const CANCELLABLE: ReadonlySet<CakeOrderStatus> = new Set(["pending", "baking", "ready"]);

/** The filter's choices after "باز": the closed statuses. */
const FILTER = { delivered: { label: "تحویل‌شده" }, cancelled: { label: "لغوشده" } } as const;

const muted = "text-xs text-gray-600 dark:text-gray-400";

export function CakesPage() {
  const { can } = useSession();
  const [status, setStatus] = useState(OPEN_STATUSES);
  const list = useQuery(cakesQuery(status));
  const [creating, setCreating] = useState(false);
  const [design, setDesign] = useState<CakeOrder | null>(null);
  // What is left is settled with credit allowed; with nothing left the settlement opens for 0 to confirm the delivery.
  const step = useDeliveryStep();
  const deliver = (o: CakeOrder) =>
    step.start({
      write: deliverCakeSettlement(o.id),
      remaining: o.remaining,
      title: `تحویل کیک سفارش ${toPersianDigits(o.number)} — مانده پس از بیعانه`,
      label: "تحویل شد",
      confirmNothingLeft: true,
    });
  const acting = can("sales.invoice.create");
  usePreloadWhenIdle(DesignDialog, OrderDialog);
  const newOrder = acting ? (
    <Button onClick={() => setCreating(true)}>
      <Plus className="size-4" aria-hidden /> سفارش جدید
    </Button>
  ) : undefined;

  return (
    <div className="space-y-4">
      <PageHeader
        title="سفارش کیک"
        description="سفارش‌ها به ترتیب زمان تحویل؛ بیعانه، عکس طرح، پیامک آماده بودن و تحویل با کسر بیعانه"
        actions={newOrder}
      />
      <Card actions={<StatusFilter map={FILTER} value={status} onChange={setStatus} label="وضعیت سفارش" openLabel="باز" />}>
        <ListView query={list} items={list.data} empty={{ title: "سفارشی نیست", action: newOrder }}>
          {(orders) => (
            <Table>
              <TableHead columns={["تحویل", "مشتری", "کیک", "مبلغ", "بیعانه / مانده", "وضعیت", ""]} />
              <tbody>
                {orders.map((o) => {
                  const n = toPersianDigits(o.number);
                  return (
                    <tr key={o.id}>
                      <Td>
                        <div>{formatJalali(new Date(o.dueAt), "EEEE MM/dd HH:mm")}</div>
                        <div className={muted}>سفارش {n}</div>
                      </Td>
                      <Td>
                        <div>{o.customer}</div>
                        {o.mobile && <div className={muted}><Code kind="phone">{o.mobile}</Code></div>}
                      </Td>
                      <Td>
                        <div>{`${o.item}، ${groupedNumber(o.weightKg)} کیلو`}</div>
                        <div className={muted}>{joinParts([o.flavor, o.message ? `«${o.message}»` : null])}</div>
                        {o.hasDesign && (
                          <button
                            type="button"
                            className="inline-flex items-center gap-1 text-xs text-[var(--kelvaro-primary-text)] underline"
                            onClick={() => setDesign(o)}
                          >
                            <ImageIcon className="size-3" aria-hidden /> عکس طرح
                            {" "}
                            <span className="sr-only">{`سفارش ${n}`}</span>
                          </button>
                        )}
                      </Td>
                      <Td>
                        <Money value={o.total} />
                      </Td>
                      <Td>
                        <Money value={o.deposit} />
                        <div className={muted}>
                          {"مانده "}
                          <Money value={o.remaining} />
                        </div>
                      </Td>
                      <Td>
                        <Badge tone={CAKE_TONES[o.status] ?? "neutral"}>{o.statusLabel}</Badge>
                      </Td>
                      <Td>{acting && <RowActions order={o} delivering={step.busy} onDeliver={() => deliver(o)} />}</Td>
                    </tr>
                  );
                })}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {step.dialog}
      {design && <DesignDialog order={design} onClose={() => setDesign(null)} />}
      {creating && <OrderDialog onClose={() => setCreating(false)} />}
    </div>
  );
}

function RowActions({ order, delivering, onDeliver }: { order: CakeOrder; delivering: boolean; onDeliver: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const n = toPersianDigits(order.number);
  const next = CAKE_NEXT[order.status];

  const move = (to: CakeOrderStatus, label: string) =>
    run(to, async () => {
      await moveCake(order.id, to);
      toast(`سفارش ${n}: ${label}`, "success");
      await cakesWritten(qc);
    });

  return (
    <div className="flex flex-wrap gap-1">
      {next && (
        <Button size="sm" variant="secondary" loading={busy === next.to} disabled={busy !== null} onClick={() => void move(next.to, next.label)}>
          {next.label}
        </Button>
      )}
      {order.status === "ready" && (
        <Button size="sm" disabled={busy !== null || delivering} onClick={onDeliver}>
          تحویل
        </Button>
      )}
      {CANCELLABLE.has(order.status) && (
        <Button size="sm" variant="ghost" loading={busy === "cancelled"} disabled={busy !== null} onClick={() => void move("cancelled", "لغو")}>
          لغو
        </Button>
      )}
    </div>
  );
}
