"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  TableHead,
  Check,
  Badge,
  Button,
  Card,
  DateInput,
  Field,
  Input,
  ListView,
  Money,
  PageHeader,
  Select,
  Table,
  Td,
  todayIso,
  useToast,
  useBusyAction,
  lazyDialog,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { useTreasuryAccounts, TreasuryFailure } from "@/shared/treasury";
import { formatJalali, toPersianDigits, type IsoDate } from "@/framework/value";
import { type PendingFieldOrder } from "./model";
import { approveFieldOrders, ordersQuery } from "./queries";
import type { Outcome } from "./OrderDialogs";

// The dialogs come once the page is idle, or when first opened.
const OutcomeDialog = lazyDialog(() => import("./OrderDialogs").then((m) => m.OutcomeDialog));
const RejectDialog = lazyDialog(() => import("./OrderDialogs").then((m) => m.RejectDialog));

const muted = "text-xs text-gray-600 dark:text-gray-400";

export function OrdersPage() {
  const { can } = useSession();
  const orders = useQuery(ordersQuery());
  const [selected, setSelected] = useState<ReadonlySet<string>>(new Set());
  const [rejecting, setRejecting] = useState<PendingFieldOrder | null>(null);
  const [outcome, setOutcome] = useState<Outcome | null>(null);
  usePreloadWhenIdle(OutcomeDialog, RejectDialog);
  const rows = orders.data ?? [];
  const approves = can("sales.invoice.create");
  const chosen = rows.filter((o) => selected.has(o.id));
  const allChosen = rows.length > 0 && chosen.length === rows.length;

  const toggle = (id: string) =>
    setSelected((held) => {
      const next = new Set(held);
      if (next.has(id)) next.delete(id);
      else next.add(id);
      return next;
    });

  return (
    <div className="space-y-4">
      <PageHeader
        title="تأیید سفارش ویزیتورها"
        description="سفارش‌های ثبت‌شده در ویزیت (حتی آفلاین) با مانده و سقف اعتبار فروشگاه؛ تأیید ← فاکتور ← بارگیری"
      />
      <Card title="سفارش‌های در انتظار">
        <ListView
          query={orders}
          items={orders.data}
          empty={{
            title: "سفارشی در انتظار تأیید نیست",
            description: "سفارش‌هایی که ویزیتورها در «مسیر و ویزیت» ثبت می‌کنند اینجا می‌آیند.",
            action: { label: "مسیر و ویزیت", href: "/x/visit" },
          }}
        >
          {(list) => (
            <Table>
              <TableHead
                columns={[
                  <Check
                    key="all"
                    aria-label="انتخاب همه"
                    checked={allChosen}
                    onCheckedChange={() => setSelected(allChosen ? new Set() : new Set(list.map((o) => o.id)))}
                  />,
                  "سفارش",
                  "فروشگاه",
                  "ویزیتور",
                  "مبلغ",
                  "مانده / سقف",
                  "هشدار",
                  "رد",
                ]}
              />
              <tbody>
                {list.map((o) => (
                  <tr key={o.id}>
                    <Td>
                      <Check aria-label={`انتخاب سفارش ${toPersianDigits(o.number)}`} checked={selected.has(o.id)} onCheckedChange={() => toggle(o.id)} />
                    </Td>
                    <Td>
                      <div>{toPersianDigits(o.number)}</div>
                      <div className={muted}>{formatJalali(o.date, "MM/dd")}</div>
                    </Td>
                    <Td>{o.person?.displayName ?? "—"}</Td>
                    <Td>{o.visitor || "—"}</Td>
                    <Td>
                      <Money value={o.total} />
                    </Td>
                    <Td>
                      <Money value={o.balance} colored />
                      {o.creditLimit !== null && o.creditLimit !== undefined && (
                        <div className={muted}>
                          سقف <Money value={o.creditLimit} />
                        </div>
                      )}
                    </Td>
                    <Td>
                      <div className="flex flex-wrap gap-1">
                        {o.hints.length === 0 ? (
                          <Badge tone="green">بدون مشکل</Badge>
                        ) : (
                          o.hints.map((h, i) => (
                            <Badge key={i} tone="amber">
                              {toPersianDigits(h)}
                            </Badge>
                          ))
                        )}
                      </div>
                    </Td>
                    <Td>
                      {approves && (
                        <Button
                          size="sm"
                          variant="outline"
                          aria-label={`رد سفارش ${toPersianDigits(o.number)}`}
                          onClick={() => setRejecting(o)}
                        >
                          رد
                        </Button>
                      )}
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {rows.length > 0 && approves && (
        <ApproveCard
          chosen={chosen}
          onApproved={(results) => {
            setSelected(new Set());
            if (results.some((r) => !r.result.ok)) setOutcome(results);
          }}
        />
      )}
      {rejecting && <RejectDialog order={rejecting} onClose={() => setRejecting(null)} />}
      {outcome && <OutcomeDialog outcome={outcome} onClose={() => setOutcome(null)} />}
    </div>
  );
}

function ApproveCard({ chosen, onApproved }: { chosen: PendingFieldOrder[]; onApproved: (outcome: Outcome) => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const treasury = useTreasuryAccounts();
  const active = treasury.boxes.filter((b) => b.isActive);
  const [load, setLoad] = useState(true);
  const [date, setDate] = useState<IsoDate | null>(() => todayIso());
  const [driverName, setDriverName] = useState("");
  const [vehicle, setVehicle] = useState("");
  const [cashBoxId, setCashBoxId] = useState("");
  const { busy, run } = useBusyAction();
  const ready = chosen.length > 0 && (!load || date !== null);

  const approve = async () => {
    if (!ready || busy !== null) return;
    const numbers = new Map(chosen.map((o) => [o.id, toPersianDigits(o.number)]));
    await run("approve", async () => {
      const answer = await approveFieldOrders(qc, {
        orderIds: chosen.map((o) => o.id),
        trip: load ? { date, driverName: driverName.trim(), vehicle: vehicle.trim(), cashBoxId: cashBoxId || null } : null,
      });
      const results = answer?.results ?? [];
      const okCount = results.filter((r) => r.ok).length;
      const loaded = answer?.trip ? ` و در سرویس ${toPersianDigits(answer.trip.number)} بارگیری شد` : "";
      toast(`${toPersianDigits(okCount)} سفارش فاکتور شد${loaded}`, okCount > 0 ? "success" : "error");
      onApproved(results.map((result) => ({ result, number: numbers.get(result.orderId) ?? "" })));
    });
  };

  return (
    <Card title={`تأیید ${toPersianDigits(chosen.length)} سفارش`}>
      <div className="space-y-3">
        <Check className="flex items-center gap-2" label="بارگیری فاکتورها در سرویس توزیع جدید" checked={load} onCheckedChange={setLoad} />
        {load && (
          <div className="grid gap-3 md:grid-cols-4">
            <Field label="تاریخ سرویس">
              <DateInput value={date} onValueChange={setDate} />
            </Field>
            <Field label="موزع">
              <Input value={driverName} onChange={(e) => setDriverName(e.target.value)} />
            </Field>
            <Field label="خودرو">
              <Input value={vehicle} onChange={(e) => setVehicle(e.target.value)} />
            </Field>
            <Field label="صندوق موزع (وصول نقد)">
              <Select value={cashBoxId} onChange={(e) => setCashBoxId(e.target.value)}>
                <option value="">بدون صندوق</option>
                {active.map((b) => (
                  <option key={b.id} value={b.id}>
                    {b.name}
                  </option>
                ))}
              </Select>
              <TreasuryFailure accounts={treasury} />
            </Field>
          </div>
        )}
        <Button disabled={!ready} loading={busy !== null} onClick={() => void approve()}>
          تأیید و صدور فاکتور
        </Button>
      </div>
    </Card>
  );
}
