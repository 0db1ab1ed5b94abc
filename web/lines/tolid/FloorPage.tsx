"use client";

import { useState } from "react";
import { keepPreviousData, useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Button,
  Card,
  Field,
  FormDialog,
  Input,
  NumberInput,
  ListView,
  Money,
  PageHeader,
  ProgressBar,
  Select,
  StatusBadge,
  Table,
  TableHead,
  Td,
  cn,
  thresholdTone,
  useToast,
  type BadgeTone,
} from "@/frame/ui";
import { formatJalali, parseScaled, readTypedNumber, scaledToText, toPersianDigits, type NumberFieldRule } from "@/framework/value";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { lineMeasure, rialsOrZero } from "@/archetypes/shared/lineKit";
import { PLANT_FLOOR_KEY, PLANT_MRP_KEY, plantFloorQuery, plantMrpQuery } from "./queries";

/** A production order as the floor shows it. */
export interface FloorOrder {
  id: string;
  number: number | string;
  item: string;
  status: "planned" | "in-progress" | "done";
  plannedQty: string;
  producedQty: string;
  wip: string;
  unitCost: string | null;
  rejectQty: string | number | null;
  scrapRate: number;
  lossAmount: string;
  dueDate: string | null;
}

/** A work centre's load over the chosen horizon. */
export interface WorkCenter {
  id: string;
  name: string;
  hoursPerDay: number;
  requiredHours: number;
  availableHours: number;
  loadPct: number;
  daysNeeded: number;
}

export interface PlantFloor {
  orders: FloorOrder[];
  centers: WorkCenter[];
}

/** What the planned orders need of each material. */
export interface MaterialRequirements {
  orders: number;
  rows: Array<{ itemId: string; item: string; need: number; stock: number; shortage: number; lastPrice: string | null }>;
}

/** Hours of a work centre's day: two decimals, "/" read as the point. */
const HOURS_RULE: NumberFieldRule = { decimals: 2, slashDecimal: true };

export { PLANT_FLOOR_KEY } from "./queries";
export { PLANT_MRP_KEY } from "./queries";
export const HORIZONS = [1, 5, 10, 20] as const;

export const FLOOR_ORDER_STATUSES: Record<FloorOrder["status"], { label: string; tone: BadgeTone }> = {
  planned: { label: "برنامه‌ریزی‌شده", tone: "neutral" },
  "in-progress": { label: "در جریان", tone: "blue" },
  done: { label: "تمام‌شده", tone: "green" },
};

/** A scrap rate above 5 percent is marked. */
export const SCRAP_TONES = [{ above: 5, tone: "red" }] as const;
/** A centre loaded above 100 percent is over capacity; above 80 it is close. */
export const LOAD_TONES = [
  { above: 100, tone: "red" },
  { above: 80, tone: "amber" },
] as const;

const LOAD_TEXT: Record<BadgeTone, string> = {
  red: "text-red-700 dark:text-red-400",
  amber: "text-amber-700 dark:text-amber-400",
  blue: "text-[var(--kelvaro-primary-text)]",
  green: "",
  neutral: "",
};

const muted = "text-gray-600 dark:text-gray-400";

/** A quantity, hours or percentage: at most three fraction digits, grouped by "٬", Persian digits. */
export const floorNumber = (value: number | string | null | undefined) => lineMeasure(value, 3).replace(".", "٫");

/** Planned minus produced, exact in thousandths, never below 0; "" when the figures cannot be read. */
export function remainingQty(order: Pick<FloorOrder, "plannedQty" | "producedQty">): string {
  try {
    const left = parseScaled(order.plannedQty, 3) - parseScaled(order.producedQty, 3);
    return scaledToText(left > 0n ? left : 0n, 3);
  } catch {
    return "";
  }
}

const hasRejects = (reject: FloorOrder["rejectQty"]) => reject !== null && reject !== "" && Number(reject) !== 0;

export function FloorPage() {
  const { can } = useSession();
  const [days, setDays] = useState<number>(5);
  const floor = useQuery({ ...plantFloorQuery(days), placeholderData: keepPreviousData });
  const mrp = useQuery(plantMrpQuery());
  const [delivering, setDelivering] = useState<FloorOrder | null>(null);
  const [addingCenter, setAddingCenter] = useState(false);
  const [routing, setRouting] = useState(false);
  const [buying, setBuying] = useState(false);
  const settings = can("settings.manage");
  const delivers = can("inventory.adjust");
  const shortages = (mrp.data?.rows ?? []).filter((r) => r.shortage > 0);

  return (
    <div className="space-y-4">
      <PageHeader
        title="سالن تولید و ظرفیت"
        description="سفارش‌های تولید، تحویل با کنترل کیفیت، بار ایستگاه‌ها و کمبود مواد"
        actions={
          settings && (
            <>
              <Button onClick={() => setAddingCenter(true)}>ایستگاه جدید</Button>
              <Button variant="outline" onClick={() => setRouting(true)}>
                مسیر تولید کالا
              </Button>
            </>
          )
        }
      />
      <Card title="سفارش‌های تولید">
        <ListView
          query={floor}
          items={floor.data?.orders}
          empty={{ title: "سفارش تولیدی ثبت نشده", description: "از منوی «تولید» فرمول ساخت و سفارش بسازید." }}
        >
          {(orders) => (
            <Table>
              <TableHead
                columns={["شماره", "محصول", "وضعیت", "تولید / برنامه", "در جریان ساخت", "بهای واحد", "مردودی", "سررسید", ""]}
              />
              <tbody>
                {orders.map((o) => {
                  const scrapTone = thresholdTone(o.scrapRate ?? 0, SCRAP_TONES, "neutral");
                  return (
                    <tr key={o.id}>
                      <Td>{toPersianDigits(o.number)}</Td>
                      <Td>{o.item}</Td>
                      <Td>
                        <StatusBadge map={FLOOR_ORDER_STATUSES} value={o.status} />
                      </Td>
                      <Td>{`${floorNumber(o.producedQty)} / ${floorNumber(o.plannedQty)}`}</Td>
                      <Td>
                        <Money value={o.wip} />
                      </Td>
                      <Td>
                        <Money value={o.unitCost} />
                      </Td>
                      <Td>
                        {hasRejects(o.rejectQty) ? (
                          <span className={cn(scrapTone === "red" && "font-bold text-red-600 dark:text-red-400")}>
                            {`${floorNumber(o.rejectQty)} (${floorNumber(o.scrapRate)}٪)`}
                          </span>
                        ) : (
                          "—"
                        )}
                        {rialsOrZero(o.lossAmount) !== 0n && (
                          <div className={`text-xs ${muted}`}>
                            {"زیان "}
                            <Money value={o.lossAmount} />
                          </div>
                        )}
                      </Td>
                      <Td>{o.dueDate ? formatJalali(new Date(o.dueDate), "d MMMM") : "—"}</Td>
                      <Td>
                        {delivers && o.status === "in-progress" && (
                          <Button size="sm" aria-label={`تحویل سفارش ${toPersianDigits(o.number)}`} onClick={() => setDelivering(o)}>
                            تحویل و کنترل کیفیت
                          </Button>
                        )}
                      </Td>
                    </tr>
                  );
                })}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      <Card
        title="بار ظرفیت ایستگاه‌ها"
        actions={
          <label className="flex items-center gap-2 text-sm">
            <span>افق برنامه</span>
            <Select value={String(days)} onChange={(e) => setDays(Number(e.target.value))} className="w-28">
              {HORIZONS.map((n) => (
                <option key={n} value={n}>{`${toPersianDigits(n)} روز`}</option>
              ))}
            </Select>
          </label>
        }
      >
        <ListView query={floor} items={floor.data?.centers} empty={{ title: "ایستگاهی تعریف نشده" }}>
          {(centers) => (
            <ul className="space-y-3">
              {centers.map((c) => {
                const tone = thresholdTone(c.loadPct, LOAD_TONES, "blue");
                return (
                  <li key={c.id} className="space-y-1 text-sm">
                    <div className="flex flex-wrap justify-between gap-2">
                      <span className="font-medium">{`${c.name} (${floorNumber(c.hoursPerDay)} ساعت در روز)`}</span>
                      <span className={LOAD_TEXT[tone]} data-testid={`load-${c.id}`}>
                        {`${floorNumber(c.requiredHours)} از ${floorNumber(c.availableHours)} ساعت، ${floorNumber(c.loadPct)}٪`}
                        {tone === "red" && `، ${floorNumber(c.daysNeeded)} روز کار`}
                      </span>
                    </div>
                    <ProgressBar value={c.loadPct} label={`بار ${c.name}`} tone={tone} />
                  </li>
                );
              })}
            </ul>
          )}
        </ListView>
      </Card>
      <Card
        title={`برنامه‌ریزی مواد (${toPersianDigits(mrp.data?.orders ?? 0)} سفارش برنامه‌ریزی‌شده)`}
        actions={
          can("purchase.invoice.create") &&
          shortages.length > 0 && (
            <Button size="sm" onClick={() => setBuying(true)}>
              ساخت سفارش خرید
            </Button>
          )
        }
      >
        <ListView query={mrp} items={mrp.data?.rows} empty={{ title: "نیاز موادی وجود ندارد" }}>
          {(rows) => (
            <Table>
              <TableHead columns={["ماده", "نیاز", "موجودی", "کمبود", "آخرین خرید"]} />
              <tbody>
                {rows.map((r) => (
                  <tr key={r.itemId}>
                    <Td>{r.item}</Td>
                    <Td>{floorNumber(r.need)}</Td>
                    <Td>{floorNumber(r.stock)}</Td>
                    <Td>{r.shortage > 0 ? <b className="text-red-600 dark:text-red-400">{floorNumber(r.shortage)}</b> : "—"}</Td>
                    <Td>
                      <Money value={r.lastPrice} />
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {delivering && <DeliveryDialog order={delivering} onClose={() => setDelivering(null)} />}
      {addingCenter && <CenterDialog onClose={() => setAddingCenter(false)} />}
      {routing && <RouteDialog centers={floor.data?.centers ?? []} onClose={() => setRouting(false)} />}
      {buying && <PurchaseDialog rows={shortages} onClose={() => setBuying(false)} />}
    </div>
  );
}

function useFloorWrite() {
  const qc = useQueryClient();
  return () => invalidateAfterWrite(qc, PLANT_FLOOR_KEY, PLANT_MRP_KEY);
}

function DeliveryDialog({ order, onClose }: { order: FloorOrder; onClose: () => void }) {
  const written = useFloorWrite();
  const toast = useToast();
  const remaining = remainingQty(order);
  const [goodText, setGoodText] = useState(remaining);
  const [rejectText, setRejectText] = useState("0");
  const [reason, setReason] = useState("");
  const [abnormal, setAbnormal] = useState(false);
  const [final, setFinal] = useState(true);
  const good = readTypedNumber(goodText, "lineQuantity");
  const reject = readTypedNumber(rejectText, "lineQuantity");
  const rejects = reject.ok && reject.value !== null && reject.value > 0n;
  const ready = good.ok && good.value !== null && good.value > 0n && reject.ok && (!rejects || reason.trim() !== "");

  const save = async () => {
    if (!good.ok || !reject.ok) return false;
    const answer = await apiRequest<{ loss?: string }>(`/tolid/orders/${order.id}/deliver`, {
      method: "POST",
      body: {
        good: good.text,
        reject: rejects ? reject.text : "0",
        ...(rejects && reason.trim() ? { reason: reason.trim() } : {}),
        abnormal: rejects && abnormal,
        final,
      },
    });
    await written();
    toast(rialsOrZero(answer?.loss) !== 0n ? "تحویل ثبت شد و ضایعات غیرعادی به هزینه رفت" : "تحویل ثبت شد", "success");
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`تحویل سفارش ${toPersianDigits(order.number)} — ${order.item}`}
      submitLabel="ثبت تحویل"
      submitDisabled={!ready}
      successMessage={null}
      onSubmit={save}
    >
      <div className="grid gap-3">
        <Field label={`سالم (باقی‌مانده ${floorNumber(remaining)})`}>
          <NumberInput dir="ltr" rule="lineQuantity" text={goodText} onTextChange={setGoodText} />
        </Field>
        <Field label="مردودی">
          <NumberInput dir="ltr" rule="lineQuantity" text={rejectText} onTextChange={setRejectText} />
        </Field>
        {rejects && (
          <>
            <Field label="علت مردودی">
              <Input value={reason} onChange={(e) => setReason(e.target.value)} />
            </Field>
            <label className="flex items-center gap-2 text-sm">
              <input type="checkbox" checked={abnormal} onChange={(e) => setAbnormal(e.target.checked)} />
              ضایعات غیرعادی (به هزینه، نه بهای محصول)
            </label>
          </>
        )}
        <label className="flex items-center gap-2 text-sm">
          <input type="checkbox" checked={final} onChange={(e) => setFinal(e.target.checked)} />
          تحویل نهایی (بستن سفارش)
        </label>
      </div>
    </FormDialog>
  );
}

function CenterDialog({ onClose }: { onClose: () => void }) {
  const written = useFloorWrite();
  const [name, setName] = useState("");
  const [hoursText, setHoursText] = useState("8");
  const hours = readTypedNumber(hoursText, HOURS_RULE);
  const ready = name.trim() !== "" && hours.ok && hours.value !== null && hours.value > 0n;

  const save = async () => {
    if (!hours.ok) return false;
    await apiRequest("/tolid/centers", { method: "POST", body: { name: name.trim(), hoursPerDay: Number(hours.text) } });
    await written();
  };

  return (
    <FormDialog open onClose={onClose} title="ایستگاه کاری" submitDisabled={!ready} successMessage={null} onSubmit={save}>
      <div className="grid gap-3">
        <Field label="نام">
          <Input value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        <Field label="ساعت کار در روز">
          <NumberInput dir="ltr" rule={HOURS_RULE} text={hoursText} onTextChange={setHoursText} />
        </Field>
      </div>
    </FormDialog>
  );
}

function RouteDialog({ centers, onClose }: { centers: readonly WorkCenter[]; onClose: () => void }) {
  const written = useFloorWrite();
  const [item, setItem] = useState<Item | null>(null);
  const [minutes, setMinutes] = useState<Record<string, string>>({});
  const read = centers.map((c) => ({ center: c, reading: readTypedNumber(minutes[c.id] ?? "", "lineQuantity") }));
  const refused = read.some((r) => !r.reading.ok);
  const steps = read.flatMap(({ center, reading }) =>
    reading.ok && reading.value !== null && reading.value > 0n ? [{ workCenterId: center.id, minutesPerUnit: Number(reading.text) }] : [],
  );
  // Saving replaces the item's whole route, so an empty route is never sent.
  const ready = item !== null && steps.length > 0 && !refused;

  const save = async () => {
    if (!item) return false;
    await apiRequest(`/tolid/routes/${item.id}`, { method: "PUT", body: { steps } });
    await written();
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="مسیر تولید کالا"
      submitDisabled={!ready}
      successMessage="مسیر تولید ذخیره شد"
      onSubmit={save}
    >
      <div className="grid gap-3">
        <Field label="کالا">
          <ItemPicker label="کالا" value={item} onChange={setItem} />
        </Field>
        <p className={`text-sm ${muted}`}>
          ایستگاه‌هایی که دقیقه‌ای برایشان وارد شود، به همین ترتیب جای کل مسیر فعلی کالا را می‌گیرند.
        </p>
        {centers.length === 0 ? (
          <p className="text-sm">ایستگاهی تعریف نشده</p>
        ) : (
          read.map(({ center }) => (
            <Field key={center.id} label={center.name}>
              <NumberInput
                dir="ltr"
                rule="lineQuantity"
                placeholder="دقیقه/واحد"
                aria-label={`دقیقه ${center.name}`}
                text={minutes[center.id] ?? ""}
                onTextChange={(text) => setMinutes((m) => ({ ...m, [center.id]: text }))}
              />
            </Field>
          ))
        )}
      </div>
    </FormDialog>
  );
}

function PurchaseDialog({ rows, onClose }: { rows: MaterialRequirements["rows"]; onClose: () => void }) {
  const written = useFloorWrite();
  const toast = useToast();
  const [supplier, setSupplier] = useState<Person | null>(null);

  const save = async () => {
    if (!supplier) return false;
    const answer = await apiRequest<{ number?: unknown }>("/tolid/mrp/purchase-order", {
      method: "POST",
      body: {
        supplierId: supplier.id,
        lines: rows.map((r) => ({ itemId: r.itemId, qty: String(r.shortage), unitPrice: r.lastPrice ?? "0" })),
      },
    });
    await written();
    toast(`سفارش خرید ${toPersianDigits(answer?.number ?? "")} ساخته شد`, "success");
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="سفارش خرید از کمبود مواد"
      submitLabel="ساخت سفارش خرید"
      submitDisabled={supplier === null}
      successMessage={null}
      onSubmit={save}
    >
      <div className="grid gap-3">
        <Field label="تأمین‌کننده">
          <PersonPicker label="تأمین‌کننده" role="supplier" value={supplier} onChange={setSupplier} />
        </Field>
        <ul className="space-y-1 text-sm">
          {rows.map((r) => (
            <li key={r.itemId}>{`${r.item}: ${floorNumber(r.shortage)}`}</li>
          ))}
        </ul>
      </div>
    </FormDialog>
  );
}
