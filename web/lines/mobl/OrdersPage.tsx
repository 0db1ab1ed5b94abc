"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { apiRequest } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Field,
  Input,
  LineGate,
  ListView,
  Money,
  MoneyInput,
  PageHeader,
  type BadgeTone,
  FormDialog,
} from "@/frame/ui";
import { DateInput, localNoonTimestamp, todayIso } from "@/frame/inputs";
import { digitsOnly, formatJalali, joinParts, toPersianDigits, type IsoDate } from "@/framework/value";
import { useDeliveryStep, useQuotedSale } from "@/shared/settlement";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { MOBL_LINE } from "./config";
import { FURNITURE_ORDERS_KEY, furnitureOrdersQuery } from "./queries";

export type FurnitureStage = "ordered" | "frame" | "upholstery" | "finishing" | "ready" | "delivered";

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

/** One made-to-order job. */
export interface FurnitureOrder {
  id: string;
  number: number;
  model: string;
  qty: number;
  customer: string;
  address: string;
  fabric: string;
  color: string;
  status: FurnitureStage | "cancelled";
  statusLabel: string;
  late: boolean;
  progress: number;
  dueAt: string;
  estimate?: string | null;
  total: string;
  deposit: string;
  remaining: string;
}

/** The service's quote of a new order. */
export interface FurnitureQuote {
  total: string;
  minDeposit: string;
  readyBy: string;
}

export { FURNITURE_ORDERS_KEY } from "./queries";
const WRITE_KEYS = [FURNITURE_ORDERS_KEY];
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

const day = (instant: string) => formatJalali(new Date(instant), "d MMMM");

export function OrdersPage() {
  return (
    <LineGate line={MOBL_LINE}>
      <Orders />
    </LineGate>
  );
}

function Orders() {
  const { can } = useSession();
  const list = useQuery(furnitureOrdersQuery());
  const step = useDeliveryStep({ invalidate: WRITE_KEYS });
  const [creating, setCreating] = useState(false);
  const acting = can("sales.invoice.create");

  const move = (order: FurnitureOrder, to: FurnitureStage | "cancelled", label: string) =>
    step.start({
      path: `/mobl/orders/${order.id}/advance`,
      body: { to },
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
        actions={acting && <Button onClick={() => setCreating(true)}>سفارش ساخت</Button>}
      />
      <ListView query={list} items={list.data} empty={{ title: "سفارش ساختی ثبت نشده" }}>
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
                    <div className="h-2 rounded-full bg-gray-200 dark:bg-gray-700" role="progressbar" aria-valuenow={o.progress} aria-valuemin={0} aria-valuemax={100}>
                      <div className="h-2 rounded-full bg-[var(--kelvaro-primary)]" style={{ width: `${Math.max(0, Math.min(100, o.progress))}%` }} />
                    </div>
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

function NewOrderDialog({ onClose }: { onClose: () => void }) {
  const [person, setPerson] = useState<Person | null>(null);
  const [item, setItem] = useState<Item | null>(null);
  const [qty, setQty] = useState("1");
  const [unitPrice, setUnitPrice] = useState<bigint | null>(null);
  const [fabric, setFabric] = useState("");
  const [color, setColor] = useState("");
  const [installFee, setInstallFee] = useState<bigint | null>(10_000_000n);
  const [due, setDue] = useState<IsoDate | null>(() => todayIso());
  const [address, setAddress] = useState("");

  const count = digitsOnly(qty);
  const quoteBody = {
    personId: person?.id ?? "",
    itemId: item?.id ?? "",
    qty: count === 0 ? 1 : count,
    ...(unitPrice !== null ? { unitPrice: unitPrice.toString() } : {}),
    installFee: (installFee ?? 0n).toString(),
  };
  const sale = useQuotedSale<FurnitureQuote>({
    inputs: quoteBody,
    quote: () => apiRequest<FurnitureQuote>("/mobl/orders/quote", { method: "POST", body: quoteBody }),
    amount: (q) => q.minDeposit,
    allowCredit: false,
    member: "deposit",
    mode: false,
    sale: () => ({
      path: "/mobl/orders",
      body: {
        ...quoteBody,
        ...(fabric.trim() ? { fabric: fabric.trim() } : {}),
        ...(color.trim() ? { color: color.trim() } : {}),
        dueAt: localNoonTimestamp(due),
        ...(address.trim() ? { address: address.trim() } : {}),
      },
    }),
    title: "بیعانه سفارش ساخت (حداقل)",
    success: (answer) => `سفارش ساخت ${toPersianDigits((answer as { number?: unknown } | null)?.number ?? "")} ثبت شد`,
    invalidate: WRITE_KEYS,
    closeOnFailure: true,
    onSold: onClose,
  });

  return (
    <>
      <FormDialog
        open={!sale.settling}
        wide
        onClose={onClose}
        title="سفارش ساخت مبل"
        submitLabel="دریافت بیعانه و ثبت"
        submitDisabled={sale.quote === null || due === null}
        onSubmit={() => {
          sale.settle();
          return false;
        }}
        secondaryActions={[{ label: "محاسبه", disabled: !person || !item, loading: sale.quoting, onClick: () => void sale.ask() }]}
      >
        <div className="grid gap-3 md:grid-cols-2">
          <Field label="مشتری">
            <PersonPicker label="مشتری" value={person} onChange={setPerson} />
          </Field>
          <Field label="مدل">
            <ItemPicker label="مدل" value={item} onChange={setItem} />
          </Field>
          <Field label="تعداد">
            <Input inputMode="numeric" value={qty} onChange={(e) => setQty(e.target.value)} />
          </Field>
          <Field label="قیمت توافقی هر دست (خالی = قیمت مدل)">
            <MoneyInput value={unitPrice} onValueChange={setUnitPrice} />
          </Field>
          <Field label="پارچه">
            <Input value={fabric} onChange={(e) => setFabric(e.target.value)} />
          </Field>
          <Field label="رنگ">
            <Input value={color} onChange={(e) => setColor(e.target.value)} />
          </Field>
          <Field label="حمل و نصب">
            <MoneyInput value={installFee} onValueChange={setInstallFee} />
          </Field>
          <Field label="موعد تحویل">
            <DateInput value={due} onValueChange={setDue} />
          </Field>
          <Field label="نشانی" className="md:col-span-2">
            <Input value={address} onChange={(e) => setAddress(e.target.value)} />
          </Field>
        </div>
        {sale.quote && (
          <p className="mt-3 rounded-lg bg-gray-50 p-3 text-sm font-medium dark:bg-gray-800" data-testid="furniture-quote">
            {"مبلغ کل "}
            <Money value={sale.quote.total} />
            {"، حداقل بیعانه "}
            <Money value={sale.quote.minDeposit} />
            {"، آماده‌شدن تقریبی " + day(sale.quote.readyBy)}
          </p>
        )}
      </FormDialog>
      {sale.dialog}
    </>
  );
}
