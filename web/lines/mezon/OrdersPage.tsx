"use client";

import { useState } from "react";
import { Plus } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  jalaliText,
  lazyDialog,
  LineGate,
  ListView,
  Money,
  PageAction,
  PageHeader,
  Table,
  TableHead,
  Td,
  useBusyAction,
  usePreloadWhenIdle,
  useToast,
} from "@/frame/ui";
import { useDeliveryStep } from "@/shared/settlement";
import { joinParts, serviceRialOrZero, toPersianDecimal, toPersianDigits } from "@/framework/value";
import {
  MEASURES,
  MEZON_ORDERS_KEY,
  mezonOrdersQuery,
  moveOrderStage,
  ordersWritten,
  type TailoringOrder,
  deliverOrderSettlement,
} from "./queries";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.MEZON_LINE);

// The dialogs come once the page is idle, or when first opened.
const NewOrderDialog = lazyDialog(() => import("./OrderDialogs").then((m) => m.NewOrderDialog));

/** The stages of an order and their labels. */
export const TAILORING_STAGES: Record<string, string> = {
  measured: "اندازه‌گیری",
  cut: "برش",
  fitting: "پرو",
  sewing: "دوخت",
  ready: "آماده تحویل",
  delivered: "تحویل شد",
  cancelled: "لغو",
};

export { MEZON_ORDERS_KEY } from "./queries";
export type { TailoringOrder } from "./queries";
export { MEASURES };


/** The label of the button that moves an order to `to`. */
export function stageButtonLabel(order: Pick<TailoringOrder, "stage">, to: string): string {
  if (to === "delivered") return "تحویل";
  if (to === "fitting" && order.stage === "fitting") return "پرو دوباره";
  return TAILORING_STAGES[to] ?? to;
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
  const acting = can("sales.invoice.create");
  const list = useQuery(mezonOrdersQuery());
  const delivery = useDeliveryStep();
  const [creating, setCreating] = useState(false);
  usePreloadWhenIdle(NewOrderDialog);

  return (
    <div className="space-y-4">
      <PageHeader
        title="سفارش‌های دوخت"
        description="سفارش با اندازه‌ها، مراحل برش، پرو و دوخت، و تحویل"
        actions={
          acting && (
            <PageAction onClick={() => setCreating(true)}>
              <Plus className="size-4" aria-hidden /> سفارش جدید
            </PageAction>
          )
        }
      />
      <Card>
        <ListView query={list} items={list.data} empty={{ title: "سفارش بازی نیست", action: acting ? { label: "سفارش جدید", onClick: () => setCreating(true) } : undefined }}>
          {(rows) => (
            <Table>
              <TableHead columns={["سفارش", "لباس و اندازه", "پارچه", "مبلغ / بیعانه", "مرحله", null]} />
              <tbody>
                {rows.map((o) => (
                  <OrderRow key={o.id} order={o} acting={acting} delivery={delivery} />
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {delivery.dialog}
      {creating && <NewOrderDialog onClose={() => setCreating(false)} />}
    </div>
  );
}

function OrderRow({
  order: o,
  acting,
  delivery,
}: {
  order: TailoringOrder;
  acting: boolean;
  delivery: ReturnType<typeof useDeliveryStep>;
}) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const number = toPersianDigits(o.number);
  const measured = MEASURES.filter((m) => typeof o.measures?.[m.key] === "number").map(
    (m) => `${m.label} ${toPersianDecimal(o.measures[m.key])}`,
  );

  const move = (to: string) => {
    if (to === "delivered") {
      const left = serviceRialOrZero(o.remaining);
      delivery.start({
        write: deliverOrderSettlement(o.id),
        remaining: (left > 0n ? left : 0n).toString(),
        title: `تحویل ${o.garment} — مانده پس از بیعانه`,
        label: TAILORING_STAGES.delivered,
        confirmNothingLeft: true,
      });
      return;
    }
    void run(to, async () => {
      await moveOrderStage(o.id, to);
      toast(`سفارش ${number}: ${TAILORING_STAGES[to] ?? to}`, "success");
      await ordersWritten(qc);
    });
  };

  return (
    <tr data-testid={`order-${o.number}`}>
      <Td>
        <div>{number}</div>
        <div className="text-xs text-gray-500 dark:text-gray-400">
          {o.dueOn ? `${o.customer}، موعد ${jalaliText(o.dueOn)}` : o.customer}
        </div>
      </Td>
      <Td>
        <div>{o.garment}</div>
        {measured.length > 0 && <div className="text-xs text-gray-500 dark:text-gray-400">{joinParts(measured)}</div>}
      </Td>
      <Td>{o.fabric}</Td>
      <Td>
        <Money value={o.price} />
        <div className="text-xs text-gray-500 dark:text-gray-400">
          {"بیعانه "}
          <Money value={o.deposit} />
        </div>
      </Td>
      <Td>
        <Badge tone={o.stage === "ready" ? "green" : "blue"}>{o.stageLabel}</Badge>
        {o.fittings > 0 && <div className="text-xs text-gray-500 dark:text-gray-400">{`${toPersianDigits(o.fittings)} پرو`}</div>}
      </Td>
      <Td>
        {acting && (
          <div className="flex flex-wrap gap-2">
            {(o.next ?? []).map((to) => {
              const label = stageButtonLabel(o, to);
              return (
                <Button
                  key={to}
                  size="sm"
                  variant={to === "cancelled" ? "ghost" : "secondary"}
                  aria-label={`${label} ${number}`}
                  disabled={busy !== null || delivery.busy}
                  onClick={() => move(to)}
                >
                  {label}
                </Button>
              );
            })}
          </div>
        )}
      </Td>
    </tr>
  );
}
