"use client";

import { useSession } from "@/frame/session";
import { Badge, Button, Card, Check, ErrorState, LoadingState, RefusalScope, cn, type BadgeTone } from "@/frame/ui";
import { tableServiceEngine } from "@/framework/engines";
import type { KitchenStatus } from "@/framework/engines/tableService";
import { toPersianDecimal, toPersianDigits } from "@/framework/value";
import { lineOptionsLabel, orderTypeLabel, type TableOrder, type TableOrderLine } from "./orders";
import type { HallState } from "./useHallState";
import type { HallWrites } from "./useHallWrites";
import { CartEditor } from "./CartEditor";
import { OrderBill } from "./OrderBill";

const { KITCHEN_LABEL } = tableServiceEngine;

const LINE_TONE: Partial<Record<KitchenStatus, BadgeTone>> = { ready: "green", served: "neutral" };

function lineText(line: TableOrderLine): string {
  const extra = [lineOptionsLabel(line), (line.note ?? "").trim()].filter((s) => s !== "").join(" — ");
  return `${toPersianDecimal(line.qty)}× ${line.name}${extra ? ` (${extra})` : ""}`;
}

/** The chosen table's or order's card: its lines, the cart and the bill. */
export function OrderCard({ hall, writes }: { hall: HallState; writes: HallWrites }) {
  const { can } = useSession();
  const { current, selection, selectedTable, awaited, orders } = hall;
  if (awaited !== null) {
    return (
      <Card title={selection.kind === "table" ? `سفارش ${selectedTable?.name ?? ""}` : "سفارش"}>
        {/* Drawn here rather than by RecordView: the list read is the hall's, and the answer may come without this order. */}
        {orders.isFetching ? (
          <LoadingState label="در حال خواندن سفارش…" />
        ) : orders.isError ? (
          <ErrorState error={orders.error} onRetry={hall.readAgain} />
        ) : (
          <ErrorState message="این سفارش در فهرست سفارش‌های باز نیست" onRetry={hall.readAgain} />
        )}
      </Card>
    );
  }
  const title = current
    ? `سفارش ${toPersianDigits(current.number)} — ${current.tableName || orderTypeLabel(current.type)}`
    : selection.kind === "table"
      ? `سفارش جدید ${selectedTable?.name ?? ""}`
      : selection.kind === "new"
        ? `سفارش جدید ${orderTypeLabel(selection.type)}`
        : "سفارش";
  return (
    <Card title={title}>
      {selection.kind === "none" && <p className="text-gray-600 dark:text-gray-400">میز یا نوع سفارش را انتخاب کنید.</p>}

      {current && (
        <OrderLines
          order={current}
          ticked={hall.ticked}
          canVoid={can("sales.void")}
          busy={writes.busy}
          onTick={(id) => hall.setTicked((t) => (t.includes(id) ? t.filter((x) => x !== id) : [...t, id]))}
          onMove={(line, to) => void writes.move(line, to)}
        />
      )}

      {current?.prepaid && (
        <div className="mt-3 space-y-2">
          <p>
            سفارش آنلاین
            {current.channel ? ` (${current.channel})` : ""} — فاکتور قبلاً صادر شده است.
          </p>
          <Button loading={writes.busy === "deliver"} onClick={() => void writes.deliver()}>
            تحویل به پیک و بستن سفارش
          </Button>
        </div>
      )}

      {/* With nothing chosen, what is sent opens a takeaway order. The cart is a form of its own: a refused quantity holds back its sending, not the bill. */}
      {!current?.prepaid && (
        <RefusalScope>
          <CartEditor hall={hall} writes={writes} />
        </RefusalScope>
      )}

      {current && !current.prepaid && <OrderBill hall={hall} writes={writes} order={current} />}
    </Card>
  );
}

/** The order's lines: each with its kitchen state, a tick for a share of the bill, and the moves the hall makes (serve, cancel). */
function OrderLines({
  order,
  ticked,
  canVoid,
  busy,
  onTick,
  onMove,
}: {
  order: TableOrder;
  ticked: string[];
  canVoid: boolean;
  busy: string | null;
  onTick: (id: string) => void;
  onMove: (line: TableOrderLine, to: KitchenStatus) => void;
}) {
  return (
    <ul className="space-y-2">
      {order.lines.map((line) => {
        const cancelled = line.kitchenStatus === "cancelled";
        const settled = !!line.invoiceId && !order.prepaid;
        const tickable = !order.prepaid && !cancelled && !line.invoiceId;
        return (
          <li key={String(line.id)} className={cn("flex flex-wrap items-center gap-2", (cancelled || settled) && "opacity-60")}>
            {tickable && (
              <Check aria-label={`سهم ${line.name}`} checked={ticked.includes(String(line.id))} onChange={() => onTick(String(line.id))} />
            )}
            <span className={cn("flex-1", cancelled && "line-through")}>{lineText(line)}</span>
            {settled && <Badge tone="neutral">تسویه‌شده</Badge>}
            <Badge tone={LINE_TONE[line.kitchenStatus] ?? "amber"}>{KITCHEN_LABEL[line.kitchenStatus] ?? line.kitchenStatus}</Badge>
            {line.kitchenStatus === "ready" && (
              <Button size="sm" variant="outline" loading={busy === `${line.id}-served`} onClick={() => onMove(line, "served")}>
                سرو
              </Button>
            )}
            {canVoid && (line.kitchenStatus === "new" || line.kitchenStatus === "preparing") && (
              <Button size="sm" variant="outline" loading={busy === `${line.id}-cancelled`} onClick={() => onMove(line, "cancelled")}>
                لغو
              </Button>
            )}
          </li>
        );
      })}
    </ul>
  );
}
