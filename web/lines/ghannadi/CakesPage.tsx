"use client";

import { useState } from "react";
import { CakeSlice, ImageIcon, Plus } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, errorText, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Code,
  Badge,
  Button,
  Card,
  Dialog,
  ErrorState,
  Field,
  Input,
  ListView,
  Money,
  MoneyInput,
  NumberInput,
  OPEN_STATUSES,
  PageHeader,
  Select,
  StatusFilter,
  Table,
  TableHead,
  Td,
  RecordView,
  Textarea,
  useBusyAction,
  useToast,
  type BadgeTone,
  type FileContent,
  DateInput,
  TimeInput,
  FileField,
  FormDialog,
} from "@/frame/ui";
import { formatJalali, formatMoney, groupedNumber, joinParts, readTypedNumber, toPersianDigits, type IsoDate } from "@/framework/value";
import { useDeliveryStep, useQuotedSale } from "@/shared/settlement";
import { PersonPicker, useItemsForSelect, type Person } from "@/shared/lookups";
import { readPhotoFile } from "@/archetypes/shared/lineKit";
import { CAKES_KEY, cakeDesignQuery, cakesQuery } from "./queries";

export type CakeOrderStatus = "pending" | "baking" | "ready" | "delivered" | "cancelled";

export interface CakeOrder {
  id: string;
  number: string | number;
  dueAt: string;
  customer: string;
  mobile?: string | null;
  item: string;
  weightKg: number;
  flavor: string;
  message: string;
  hasDesign: boolean;
  total: string;
  deposit: string;
  remaining: string;
  status: CakeOrderStatus;
  statusLabel: string;
}

export interface CakeQuote {
  item: string;
  pricePerKg: string;
  extras: string;
  total: string;
  minDeposit: string;
}

const ITEMS_KEY = "ghannadi-items";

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

const bigOr0 = (text: string | null | undefined) => (/^\d+$/.test(String(text ?? "")) ? BigInt(String(text)) : 0n);

/** Whether a deposit may be taken: above 0 and between the quote's minimum and its total. */
export function depositAllowed(deposit: bigint | null, quote: Pick<CakeQuote, "minDeposit" | "total">): boolean {
  if (deposit === null || deposit <= 0n) return false;
  return deposit >= bigOr0(quote.minDeposit) && deposit <= bigOr0(quote.total);
}

export function CakesPage() {
  const { can } = useSession();
  const [status, setStatus] = useState(OPEN_STATUSES);
  const list = useQuery(cakesQuery(status));
  const [creating, setCreating] = useState(false);
  const [design, setDesign] = useState<CakeOrder | null>(null);
  // What is left is settled with credit allowed; nothing left posts the delivery at once with no payment lines.
  const step = useDeliveryStep({ invalidate: [[CAKES_KEY]] });
  const deliver = (o: CakeOrder) =>
    step.start({
      path: `/ghannadi/cakes/${o.id}/status`,
      body: { to: "delivered", payments: [] },
      remaining: o.remaining,
      title: `تحویل کیک سفارش ${toPersianDigits(o.number)} — مانده پس از بیعانه`,
      label: "تحویل شد",
    });
  const acting = can("sales.invoice.create");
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
                            aria-label={`طرح سفارش ${n}`}
                            onClick={() => setDesign(o)}
                          >
                            <ImageIcon className="size-3" aria-hidden /> عکس طرح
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
      await apiRequest(`/ghannadi/cakes/${order.id}/status`, { method: "POST", body: { to } });
      toast(`سفارش ${n}: ${label}`, "success");
      await invalidateAfterWrite(qc, [CAKES_KEY]);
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

function DesignDialog({ order, onClose }: { order: CakeOrder; onClose: () => void }) {
  const design = useQuery(cakeDesignQuery(order.id));
  return (
    <Dialog open onClose={onClose} title={`طرح کیک سفارش ${toPersianDigits(order.number)}`}>
      <RecordView query={design}>
        {(picture) => (
          // eslint-disable-next-line @next/next/no-img-element
          <img
            src={`data:${picture.mime};base64,${picture.base64}`}
            alt={`طرح کیک ${order.customer}`}
            className="mx-auto max-h-[60vh] object-contain"
          />
        )}
      </RecordView>
    </Dialog>
  );
}

/** The typed local date and time as an instant in UTC; null when none or unreadable. */
export function dueAtIso(local: string): string | null {
  if (local.trim() === "") return null;
  const d = new Date(local);
  return Number.isNaN(d.getTime()) ? null : d.toISOString();
}

function OrderDialog({ onClose }: { onClose: () => void }) {
  const toast = useToast();
  const items = useItemsForSelect(ITEMS_KEY);
  const cakes = (items.data ?? []).filter((i) => bigOr0(i.salePrice) > 0n);
  const [person, setPerson] = useState<Person | null>(null);
  const [itemId, setItemId] = useState("");
  const [weight, setWeight] = useState("");
  const [dueDay, setDueDay] = useState<IsoDate | null>(null);
  const [dueTime, setDueTime] = useState("");
  // The local "yyyy-MM-ddTHH:mm" of the delivery, "" until both parts read.
  const due = dueDay && dueTime ? `${dueDay}T${dueTime}` : "";
  const [flavor, setFlavor] = useState("");
  const [message, setMessage] = useState("");
  const [photoPrint, setPhotoPrint] = useState(false);
  const [notes, setNotes] = useState("");
  const [design, setDesign] = useState<FileContent | null>(null);
  const [deposit, setDeposit] = useState<bigint | null>(null);

  const read = readTypedNumber(weight, "lineQuantity");
  const weightKg = read.ok && read.value !== null ? Number(read.text) : 0;
  const dueAt = dueAtIso(due);
  const quoteBody = { personId: person?.id ?? null, itemId, weightKg, photoPrint };

  const sale = useQuotedSale<CakeQuote>({
    // Every field but the design file prices or describes the order: a change asks for a new quote.
    inputs: { ...quoteBody, due, flavor, message, notes },
    quote: () => apiRequest<CakeQuote>("/ghannadi/cakes/quote", { method: "POST", body: quoteBody }),
    amount: () => deposit ?? 0n,
    allowCredit: false,
    member: "deposit",
    mode: false,
    sale: () => ({ path: "/ghannadi/cakes", body: { ...quoteBody, dueAt, flavor, message, notes, design } }),
    title: `بیعانه سفارش کیک — ${person?.displayName ?? ""}`,
    success: (answer) => `سفارش کیک ${toPersianDigits((answer as { number?: unknown } | null)?.number ?? "")} ثبت شد`,
    invalidate: [[CAKES_KEY]],
    closeOnFailure: true,
    onSold: onClose,
  });
  const quote = sale.quote;
  const quotable = person !== null && itemId !== "" && weightKg > 0 && dueAt !== null;
  const ready = quote !== null && depositAllowed(deposit, quote);

  const ask = async () => {
    const q = await sale.ask();
    if (q) setDeposit(bigOr0(q.minDeposit));
  };

  const chooseDesign = (file: File | undefined) => {
    if (!file) return;
    readPhotoFile(file).then(setDesign, (e: unknown) => toast(e instanceof Error ? e.message : String(e), "error"));
  };

  const act = async () => {
    if (quote) sale.settle();
    else await ask();
    return false;
  };

  return (
    <>
      <FormDialog
        open={!sale.settling}
        wide
        onClose={onClose}
        title="سفارش کیک"
        submitLabel={quote ? "دریافت بیعانه و ثبت" : "محاسبه مبلغ"}
        submitDisabled={quote ? !ready : !quotable}
        busy={sale.quoting}
        onSubmit={act}
      >
        <div className="grid gap-3 md:grid-cols-2">
          <Field label="مشتری">
            <PersonPicker label="مشتری" placeholder="جستجوی مشتری…" value={person} onChange={setPerson} />
          </Field>
          <Field label="نوع کیک">
            {items.isError ? (
              <ErrorState message={errorText(items.error)} onRetry={() => void items.refetch()} />
            ) : (
              <Select value={itemId} onChange={(e) => setItemId(e.target.value)}>
                <option value="">{items.data ? "انتخاب…" : "در حال بارگذاری…"}</option>
                {cakes.map((c) => (
                  <option key={String(c.id)} value={String(c.id)}>
                    {c.name}
                  </option>
                ))}
              </Select>
            )}
          </Field>
          <Field label="وزن (کیلو)">
            <NumberInput aria-label="وزن کیک" rule="lineQuantity" text={weight} onTextChange={(t) => setWeight(t)} />
          </Field>
          <Field label="زمان تحویل">
            <div className="flex gap-2">
              <DateInput aria-label="روز تحویل" value={dueDay} onValueChange={setDueDay} />
              <TimeInput aria-label="ساعت تحویل" value={dueTime} onValueChange={setDueTime} />
            </div>
          </Field>
          <Field label="طعم">
            <Input value={flavor} onChange={(e) => setFlavor(e.target.value)} />
          </Field>
          <Field label="متن روی کیک">
            <Input value={message} onChange={(e) => setMessage(e.target.value)} />
          </Field>
          <Field label="عکس طرح (JPG/PNG تا ۳ مگابایت)">
            <FileField aria-label="عکس طرح" accept="image/png,image/jpeg,image/webp" onFiles={([file]) => chooseDesign(file)} />
          </Field>
          <label className="flex items-center gap-2 self-end text-sm">
            <input type="checkbox" checked={photoPrint} onChange={(e) => setPhotoPrint(e.target.checked)} /> چاپ عکس روی کیک
          </label>
          <Field label="توضیحات" className="md:col-span-2">
            <Textarea rows={2} aria-label="توضیحات سفارش" value={notes} onChange={(e) => setNotes(e.target.value)} />
          </Field>
        </div>
        {quote && (
          <div className="mt-3 space-y-3 rounded-lg bg-gray-50 p-3 text-sm dark:bg-gray-800">
            <p data-testid="cake-quote">
              <CakeSlice className="me-1 inline size-4" aria-hidden />
              {`${quote.item}، هر کیلو `}
              <Money value={quote.pricePerKg} />
              {bigOr0(quote.extras) > 0n && (
                <>
                  {"، تزئین/چاپ "}
                  <Money value={quote.extras} />
                </>
              )}
              {"، "}
              <strong>
                {"مبلغ "}
                <Money value={quote.total} />
              </strong>
            </p>
            <Field label={`بیعانه (حداقل ${formatMoney(bigOr0(quote.minDeposit))})`}>
              <MoneyInput aria-label="مبلغ بیعانه" value={deposit} onValueChange={setDeposit} />
            </Field>
          </div>
        )}
      </FormDialog>
      {sale.dialog}
    </>
  );
}
