"use client";

import { useState } from "react";
import { Plus } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite, DASHBOARD_KEY } from "@/frame/api";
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
  NumberInput,
  PageHeader,
  Select,
  Table,
  Td,
  Th,
  jalaliText,
  useBusyAction,
  useToast,
  DateInput,
} from "@/frame/ui";
import { useDeliveryStep } from "@/shared/settlement";
import { PersonPicker, type Person } from "@/shared/lookups";
import { joinParts, readTypedNumber, toPersianDecimal, toPersianDigits } from "@/framework/value";
import { DepositForm, rialsOrZero } from "@/archetypes/shared/lineKit";
import { MEZON_LINE } from "./config";
import { MEZON_FABRICS_KEY, MEZON_ORDERS_KEY, mezonFabricsQuery, mezonOrdersQuery } from "./queries";

/** The body measurements in their order, in centimetres. */
export const MEASURES = [
  { key: "height", label: "قد لباس" },
  { key: "shoulder", label: "سرشانه" },
  { key: "chest", label: "دور سینه" },
  { key: "waist", label: "دور کمر" },
  { key: "hip", label: "دور باسن" },
  { key: "sleeve", label: "قد آستین" },
  { key: "arm", label: "دور بازو" },
  { key: "neck", label: "دور گردن" },
] as const;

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

/** An open order as the service lists it. */
export interface TailoringOrder {
  id: string;
  number: number | string;
  customer: string;
  dueOn: string | null;
  garment: string;
  measures: Record<string, number>;
  fabric: string;
  price: string;
  deposit: string;
  stage: string;
  stageLabel: string;
  fittings: number;
  next: string[];
  remaining: string;
}

export { MEZON_ORDERS_KEY } from "./queries";
export { MEZON_FABRICS_KEY };
const WRITES = [MEZON_ORDERS_KEY];

/** Measurements and lengths: decimals, Persian digits, "٫" and "/" read; letters refused. */
const CM_RULE = { decimals: 2, slashDecimal: true } as const;

const stagePath = (id: string) => `/mezon/orders/${encodeURIComponent(id)}/stage`;

/** The label of the button that moves an order to `to`. */
export function stageButtonLabel(order: Pick<TailoringOrder, "stage">, to: string): string {
  if (to === "delivered") return "تحویل";
  if (to === "fitting" && order.stage === "fitting") return "پرو دوباره";
  return TAILORING_STAGES[to] ?? to;
}

export function OrdersPage() {
  return (
    <LineGate line={MEZON_LINE}>
      <Orders />
    </LineGate>
  );
}

function Orders() {
  const { can } = useSession();
  const acting = can("sales.invoice.create");
  const list = useQuery(mezonOrdersQuery());
  const delivery = useDeliveryStep({ invalidate: WRITES });
  const [creating, setCreating] = useState(false);

  return (
    <div className="space-y-4">
      <PageHeader
        title="سفارش‌های دوخت"
        description="سفارش با اندازه‌ها، مراحل برش، پرو و دوخت، و تحویل"
        actions={
          acting && (
            <Button onClick={() => setCreating(true)}>
              <Plus className="size-4" aria-hidden /> سفارش جدید
            </Button>
          )
        }
      />
      <Card>
        <ListView query={list} items={list.data} empty={{ title: "سفارش بازی نیست" }}>
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>سفارش</Th>
                  <Th>لباس و اندازه</Th>
                  <Th>پارچه</Th>
                  <Th>مبلغ / بیعانه</Th>
                  <Th>مرحله</Th>
                  <Th />
                </tr>
              </thead>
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
      const left = rialsOrZero(o.remaining);
      delivery.start({
        path: stagePath(o.id),
        body: { to, payments: [] },
        remaining: (left > 0n ? left : 0n).toString(),
        title: `تحویل ${o.garment} — مانده پس از بیعانه`,
        label: TAILORING_STAGES.delivered,
      });
      return;
    }
    void run(to, async () => {
      await apiRequest(stagePath(o.id), { method: "POST", body: { to } });
      toast(`سفارش ${number}: ${TAILORING_STAGES[to] ?? to}`, "success");
      await invalidateAfterWrite(qc, ...WRITES);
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

function NewOrderDialog({ onClose }: { onClose: () => void }) {
  const fabrics = useQuery(mezonFabricsQuery());
  const [person, setPerson] = useState<Person | null>(null);
  const [garment, setGarment] = useState("");
  const [dueOn, setDueOn] = useState("");
  const [measures, setMeasures] = useState<Record<string, string>>({});
  const [own, setOwn] = useState(false);
  const [fabricId, setFabricId] = useState("");
  const [meters, setMeters] = useState("");
  const [price, setPrice] = useState<bigint | null>(null);
  const [deposit, setDeposit] = useState<bigint | null>(null);

  const choose = (next: Person | null) => {
    setPerson(next);
    if (!next) return;
    // The customer's last measurements fill what they hold; a failure changes nothing.
    apiRequest<{ measures?: Record<string, unknown> | null }>(`/mezon/measures/${encodeURIComponent(next.id)}`)
      .then((answer) => {
        const last = answer?.measures ?? {};
        setMeasures((now) => {
          const filled = { ...now };
          for (const m of MEASURES) {
            const value = last[m.key];
            if (typeof value === "number" || (typeof value === "string" && value.trim() !== "")) filled[m.key] = String(value);
          }
          return filled;
        });
      })
      .catch(() => undefined);
  };

  const reads = MEASURES.map((m) => ({ key: m.key, read: readTypedNumber(measures[m.key] ?? "", CM_RULE) }));
  const withFabric = !own && fabricId !== "";
  const metersRead = readTypedNumber(withFabric ? meters : "", CM_RULE);
  const typedOk = reads.every((r) => r.read.ok) && metersRead.ok;
  const ready = person !== null && garment.trim().length >= 2 && price !== null && price > 0n && typedOk;

  const sentMeasures: Record<string, number> = {};
  for (const r of reads) if (r.read.ok && r.read.value !== null) sentMeasures[r.key] = Number(r.read.text);
  const body = {
    personId: person?.id ?? "",
    garment: garment.trim(),
    measures: sentMeasures,
    fabricItemId: withFabric ? fabricId : null,
    fabricMeters: withFabric && metersRead.ok && metersRead.value !== null ? Number(metersRead.text) : null,
    ownFabric: own,
    price: (price ?? 0n).toString(),
    dueOn: dueOn || null,
  };
  const created = (answer: unknown) => `سفارش ${toPersianDigits((answer as { number?: unknown } | null)?.number ?? "")} ثبت شد`;

  return (
    <DepositForm
      title="سفارش دوخت"
      settleTitle="بیعانه سفارش دوخت"
      deposit={deposit}
      ready={ready}
      wide
      onClose={onClose}
      path="/mezon/orders"
      body={body}
      emptyDeposit
      success={created}
      invalidate={[...WRITES, DASHBOARD_KEY]}
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="مشتری">
          <PersonPicker label="مشتری" value={person} onChange={choose} />
        </Field>
        <Field label="نوع لباس">
          <Input aria-label="نوع لباس" value={garment} onChange={(e) => setGarment(e.target.value)} />
        </Field>
        <Field label="موعد تحویل">
          <DateInput aria-label="موعد تحویل" value={dueOn || null} onValueChange={(day) => setDueOn(day ?? "")} />
        </Field>
      </div>
      <div className="mt-3 grid gap-3 md:grid-cols-4">
        {MEASURES.map((m) => (
          <Field key={m.key} label={`${m.label} (سانتی‌متر)`}>
            <NumberInput
              aria-label={`${m.label} (سانتی‌متر)`}
              rule={CM_RULE}
              text={measures[m.key] ?? ""}
              onTextChange={(text) => setMeasures((now) => ({ ...now, [m.key]: text }))}
            />
          </Field>
        ))}
      </div>
      <div className="mt-3 grid gap-3 md:grid-cols-2">
        <label className="flex items-center gap-2 text-sm">
          <input type="checkbox" checked={own} onChange={(e) => setOwn(e.target.checked)} /> پارچه از مشتری
        </label>
        {!own && (
          <Field label="پارچه فروشگاه">
            <Select aria-label="پارچه فروشگاه" value={fabricId} onChange={(e) => setFabricId(e.target.value)}>
              <option value="">بدون پارچه</option>
              {(fabrics.data ?? []).map((item) => (
                <option key={item.id} value={item.id}>
                  {item.name}
                </option>
              ))}
            </Select>
          </Field>
        )}
        {withFabric && (
          <Field label="متراژ">
            <NumberInput aria-label="متراژ" rule={CM_RULE} text={meters} onTextChange={setMeters} />
          </Field>
        )}
        <Field label="مبلغ دوخت">
          <MoneyInput aria-label="مبلغ دوخت" value={price} onValueChange={setPrice} />
        </Field>
        <Field label="بیعانه">
          <MoneyInput aria-label="بیعانه" value={deposit} onValueChange={setDeposit} />
        </Field>
      </div>
    </DepositForm>
  );
}
