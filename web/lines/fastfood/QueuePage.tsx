"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, DASHBOARD_KEY, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Dialog,
  Field,
  FormDialog,
  Input,
  ListView,
  Money,
  PageHeader,
  RecordView,
  useBusyAction,
  useToast,
  type BadgeTone,
} from "@/frame/ui";
import { SettlementDialog, sendKeyed, serializePayments, useMoneySubmission, type PaymentLine } from "@/shared/settlement";
import { checkoutRequest, createOrder, previewCheckout } from "@/archetypes/table";
import { publicPageUrl } from "@/archetypes/shared";
import { formatMoney, joinParts, readCount, toPersianDigits } from "@/framework/value";
import { QUEUE_KEY, SETTINGS_KEY, fastfoodMenuQuery, fastfoodQueueQuery, settingsQuery } from "./queries";

/** Orders taken at other tills show within this time. */
export const QUEUE_REFETCH_MS = 10_000;

export type QueueStage = "preparing" | "ready" | "picked";

export interface QueueOrder {
  id: string;
  no: number;
  type: string;
  stage: QueueStage | string;
  status: string;
  prepaid: boolean;
  lines: { name: string; qty: string | number }[];
}

export interface QueueSettings {
  startNumber: number;
  showPickedMinutes: number;
  displayToken: string;
}

export interface MenuItem {
  id: string;
  name: string;
  salePrice: string;
}

export const STAGES: { stage: QueueStage; title: string; tone: BadgeTone; cap: number }[] = [
  { stage: "preparing", title: "در حال آماده‌سازی", tone: "amber", cap: 100 },
  { stage: "ready", title: "آماده تحویل", tone: "green", cap: 100 },
  { stage: "picked", title: "تحویل‌شده", tone: "neutral", cap: 12 },
];

const TYPE_LABELS: Record<string, string> = { takeaway: "بیرون‌بر", "dine-in": "سالن", delivery: "پیک" };
const typeLabel = (type: string) => TYPE_LABELS[type] ?? type;

const price = (text: string) => (/^\d+$/.test(text.trim()) ? BigInt(text.trim()) : 0n);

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

  const move = (order: QueueOrder, to: "ready" | "pickup") =>
    act(`${order.id}-${to}`, async () => {
      await apiRequest(`/fastfood/orders/${encodeURIComponent(order.id)}/${to}`, { method: "POST" });
      await invalidateAfterWrite(qc, QUEUE_KEY, DASHBOARD_KEY);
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
    setSettling(null);
    await invalidateAfterWrite(qc, DASHBOARD_KEY);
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

  const newOrderButton = mayOrder && (
    <Button onClick={() => setOrdering(true)} title="Alt+N">
      سفارش جدید
    </Button>
  );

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
            {newOrderButton}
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
                    <p className="text-center text-gray-500">—</p>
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
            await invalidateAfterWrite(qc, QUEUE_KEY, DASHBOARD_KEY);
            await pay(id);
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
          void invalidateAfterWrite(qc, QUEUE_KEY);
        }}
        onConfirm={(lines) => void confirm(lines)}
      />
      {settingsOpen && <QueueSettingsDialog onClose={() => setSettingsOpen(false)} />}
    </div>
  );
}

function NewOrderDialog({ onClose, onCreated }: { onClose: () => void; onCreated: (id: string) => Promise<void> }) {
  const [type, setType] = useState<"takeaway" | "dine-in">("takeaway");
  const [counts, setCounts] = useState<Record<string, number>>({});
  const menu = useQuery({
    ...fastfoodMenuQuery(),
    select: (page) => page.items.filter((i) => price(i.salePrice) > 0n),
  });
  const items = menu.data ?? [];
  const chosen = items.filter((i) => (counts[i.id] ?? 0) > 0);
  const total = chosen.reduce((sum, i) => sum + price(i.salePrice) * BigInt(counts[i.id]), 0n);
  const bump = (id: string, by: number) =>
    setCounts((c) => {
      const next = { ...c, [id]: Math.max(0, (c[id] ?? 0) + by) };
      if (next[id] === 0) delete next[id];
      return next;
    });

  // The order is created, then the page opens its payment; this dialog stays under it.
  const submit = async () => {
    if (chosen.length === 0) return false;
    const { id } = await createOrder({
      type,
      lines: chosen.map((i) => ({ itemId: i.id, qty: String(counts[i.id]) })),
    });
    await onCreated(String(id));
    return false;
  };

  return (
    <FormDialog open wide onClose={onClose} title="سفارش جدید" submitLabel="پرداخت" submitDisabled={chosen.length === 0} onSubmit={submit}>
      <p className="mb-3 text-sm">
        جمع: <Money value={total} />
      </p>
      <div className="mb-3 flex gap-2">
        {(["takeaway", "dine-in"] as const).map((t) => (
          <Button key={t} variant={type === t ? "primary" : "outline"} aria-pressed={type === t} onClick={() => setType(t)}>
            {typeLabel(t)}
          </Button>
        ))}
      </div>
      <ListView query={menu} items={menu.data} empty={{ title: "آیتم منوی قیمت‌دار تعریف نشده" }}>
        {(items) => (
          <div className="grid grid-cols-2 gap-2 md:grid-cols-4">
            {items.map((item) => {
              const count = counts[item.id] ?? 0;
              return (
                <div key={item.id} className="rounded border p-2">
                  <button type="button" className="w-full text-start" onClick={() => bump(item.id, 1)}>
                    <span className="block font-medium">{item.name}</span>
                    <span className="text-sm text-gray-500">{formatMoney(price(item.salePrice))}</span>
                  </button>
                  {count > 0 && (
                    <div className="mt-1 flex items-center gap-2">
                      <Button size="sm" variant="outline" aria-label={`کم کردن ${item.name}`} onClick={() => bump(item.id, -1)}>
                        −
                      </Button>
                      <span>{toPersianDigits(count)}</span>
                      <Button size="sm" variant="outline" aria-label={`افزودن ${item.name}`} onClick={() => bump(item.id, 1)}>
                        +
                      </Button>
                    </div>
                  )}
                </div>
              );
            })}
        </div>
        )}
      </ListView>
    </FormDialog>
  );
}

function QueueSettingsDialog({ onClose }: { onClose: () => void }) {
  const settings = useQuery(settingsQuery());
  return (
    <Dialog open onClose={onClose} title="صف و نمایشگر سالن">
      <RecordView query={settings}>{(stored) => <SettingsForm stored={stored} onClose={onClose} />}</RecordView>
    </Dialog>
  );
}

function SettingsForm({ stored, onClose }: { stored: QueueSettings; onClose: () => void }) {
  const { can, tenantId } = useSession();
  const qc = useQueryClient();
  const [start, setStart] = useState(String(stored.startNumber));
  const [minutes, setMinutes] = useState(String(stored.showPickedMinutes));
  const { busy: running, run } = useBusyAction();
  const busy = running !== null;
  const link = tenantId ? publicPageUrl("display", tenantId, { k: stored.displayToken }) : "";
  const startRead = readCount(start, { min: 1, empty: 1 });
  const minutesRead = readCount(minutes, { min: 0, empty: 0 });

  const save = (regenerate: boolean) =>
    run(regenerate ? "regenerate" : "save", async () => {
      if (!startRead.ok || !minutesRead.ok) return;
      await apiRequest("/fastfood/settings", {
        method: "PUT",
        body: { startNumber: startRead.value, showPickedMinutes: minutesRead.value, regenerate },
      });
      await invalidateAfterWrite(qc, SETTINGS_KEY);
      if (regenerate) return "پیوند نمایشگر عوض شد";
      onClose();
      return "تنظیمات ذخیره شد";
    });

  return (
    <div className="space-y-3">
      <Field label="پیوند نمایشگر سالن (تمام‌صفحه روی تلویزیون/تبلت)">
        <Input readOnly dir="ltr" value={link} />
      </Field>
      <Button variant="outline" disabled={!link} onClick={() => window.open(link, "_blank", "noopener")}>
        باز کردن نمایشگر
      </Button>
      {can("settings.manage") && (
        <>
          <Button variant="outline" disabled={busy} onClick={() => void save(true)}>
            توکن جدید (پیوند قبلی باطل می‌شود)
          </Button>
          <Field label="شماره شروع صف هر روز" error={startRead.ok ? undefined : startRead.error}>
            <Input data-autofocus inputMode="numeric" value={start} onChange={(e) => setStart(e.target.value)} />
          </Field>
          <Field
            label="نمایش شماره‌های تحویل‌شده تا (دقیقه، ۰ = نمایش نده)"
            error={minutesRead.ok ? undefined : minutesRead.error}
          >
            <Input inputMode="numeric" value={minutes} onChange={(e) => setMinutes(e.target.value)} />
          </Field>
          <div className="flex justify-end">
            <Button data-main-action disabled={busy || !startRead.ok || !minutesRead.ok} onClick={() => void save(false)}>
              ذخیره
            </Button>
          </div>
        </>
      )}
    </div>
  );
}
