"use client";

import { useState } from "react";
import { Plus } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { errorText } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  TableHead,
  Button,
  Card,
  ErrorState,
  ListView,
  Money,
  OPEN_STATUSES,
  PageHeader,
  StatusBadge,
  StatusFilter,
  Table,
  Td,
  useBusyAction,
  useToast,
  lazyDialog,
  usePreloadWhenIdle,
  type BadgeTone,
  PageAction,
} from "@/frame/ui";
import { formatIsoJalali, formatJalali, readServiceRial, toPersianDigits } from "@/framework/value";
import { LineGate } from "@/archetypes/shared/lineKit";
import { OPTIC_ORDERS_KEY, OPTIC_RX_KEY, opticOrdersQuery, moveOpticOrder, type OpticStatus, type OpticOrder, deliverOpticSettlement } from "./queries";
import { LazySettleAndPost as SettleAndPost } from "@/shared/settlement";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.OPTIC_LINE);

// The dialogs come once the page is idle, or when first opened.
const NewOrderDialog = lazyDialog(() => import("./OrderDialogs").then((m) => m.NewOrderDialog));
// The settlement comes once the page is idle, or when first opened.

export { OPTIC_ORDERS_KEY, OPTIC_RX_KEY };
export { NO_CASH_BOX } from "./queries";

const TONES: Record<OpticStatus, BadgeTone> = {
  ordered: "neutral",
  "at-lab": "amber",
  received: "green",
  delivered: "blue",
  cancelled: "red",
};

const FILTER = { delivered: { label: "تحویل‌شده" }, cancelled: { label: "لغوشده" } };

const muted = "text-xs text-gray-600 dark:text-gray-400";

export function OrdersPage() {
  return (
    <LineGate line={loadLine}>
      <Orders />
    </LineGate>
  );
}

function Orders() {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [status, setStatus] = useState<string>(OPEN_STATUSES);
  const [creating, setCreating] = useState(false);
  usePreloadWhenIdle(NewOrderDialog, SettleAndPost);
  const [delivering, setDelivering] = useState<OpticOrder | null>(null);
  const list = useQuery(opticOrdersQuery(status));
  // Only an order whose balance reads is offered the delivery; it is never collected as 0.
  const deliveringTotal = delivering ? readServiceRial(delivering.balance) : null;

  const move = (o: OpticOrder, to: OpticStatus) =>
    run(`${to}-${o.id}`, async () => {
      try {
        await moveOpticOrder(qc, o, to);
        toast(to === "received" ? "دریافت از لابراتوار ثبت و پیامک ارسال شد" : "وضعیت سفارش به‌روز شد", "success");
      } catch (e) {
        toast(errorText(e), "error");
      }
    });

  const action = (o: OpticOrder, to: OpticStatus, label: string) => (
    <Button size="sm" variant={to === "cancelled" ? "ghost" : "secondary"} loading={busy === `${to}-${o.id}`} disabled={busy !== null} onClick={() => void move(o, to)}>
      {label}
    </Button>
  );

  return (
    <div className="space-y-4">
      <PageHeader
        title="سفارش عینک"
        description="نسخه چشم، سفارش فریم و عدسی به لابراتوار، پیامک آماده بودن و تحویل"
        actions={
          can("sales.invoice.create") && (
            <PageAction onClick={() => setCreating(true)}>
              <Plus className="size-4" aria-hidden />
              سفارش جدید
            </PageAction>
          )
        }
      />
      <Card actions={<StatusFilter map={FILTER} value={status} onChange={setStatus} openLabel="باز" />}>
        <ListView query={list} items={list.data} empty={{ title: "سفارشی نیست", action: can("sales.invoice.create") ? { label: "سفارش جدید", onClick: () => setCreating(true) } : undefined }}>
          {(rows) => (
            <Table>
              <TableHead columns={["سفارش", "مشتری", "نسخه", "فریم و عدسی", "موعد", "مانده", "وضعیت", ""]} />
              <tbody>
                {rows.map((o) => (
                  <tr key={o.id}>
                    <Td>
                      <div>{toPersianDigits(o.number)}</div>
                      <div className={muted}>{formatJalali(o.createdAt, "MM/dd")}</div>
                    </Td>
                    <Td>{o.customer.displayName}</Td>
                    <Td>
                      {o.rx && (
                        <div dir="ltr" className="text-xs">
                          <div>{`OD ${o.rx.od}`}</div>
                          <div>{`OS ${o.rx.os}`}</div>
                          <div>{`PD ${o.rx.pd}`}</div>
                        </div>
                      )}
                    </Td>
                    <Td>
                      <div>{o.frame}</div>
                      <div>{o.lens}</div>
                      {o.lab && <div className={muted}>{`لابراتوار: ${o.lab}`}</div>}
                    </Td>
                    <Td>{o.dueDate ? formatIsoJalali(o.dueDate, "MM/dd") : "—"}</Td>
                    <Td>
                      <Money value={o.balance} />
                      {o.insurerShare !== "0" && (
                        <div className={muted}>
                          بیمه <Money value={o.insurerShare} />
                        </div>
                      )}
                    </Td>
                    <Td>
                      <StatusBadge map={{ [o.status]: { label: o.statusLabel, tone: TONES[o.status] ?? "neutral" } }} value={o.status} />
                    </Td>
                    <Td>
                      {can("sales.invoice.create") && (
                        <div className="flex gap-2">
                          {o.status === "ordered" && action(o, "at-lab", "ارسال به لابراتوار")}
                          {o.status === "at-lab" && action(o, "received", "دریافت از لابراتوار")}
                          {(o.status === "ordered" || o.status === "at-lab") && action(o, "cancelled", "لغو")}
                          {o.status === "received" && readServiceRial(o.balance) !== null && (
                            <Button size="sm" onClick={() => setDelivering(o)}>
                              تحویل
                            </Button>
                          )}
                          {/* Not a failed read: the answer came with a balance that cannot be read. */}
                          {o.status === "received" && readServiceRial(o.balance) === null && (
                            <ErrorState message="مانده این سفارش از سرویس خوانا نیست" onRetry={() => void list.refetch()} />
                          )}
                        </div>
                      )}
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {creating && <NewOrderDialog onClose={() => setCreating(false)} />}
      {delivering && deliveringTotal !== null && (
        <SettleAndPost
          key={delivering.id}
          open
          onClose={() => setDelivering(null)}
          total={deliveringTotal}
          allowCredit
          title={`تحویل سفارش ${toPersianDigits(delivering.number)} — دریافت مانده`}
          write={deliverOpticSettlement(delivering)}
          success="عینک تحویل شد"
        />
      )}
    </div>
  );
}

