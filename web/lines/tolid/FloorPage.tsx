"use client";

import { useState } from "react";
import { keepPreviousData, useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Button,
  Card,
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
  lazyDialog,
  usePreloadWhenIdle,
  type BadgeTone,
  PageAction,
} from "@/frame/ui";
import { formatJalali, toPersianDigits, serviceRialOrZero } from "@/framework/value";
import { PLANT_FLOOR_KEY, PLANT_MRP_KEY, plantFloorQuery, plantMrpQuery } from "./queries";
import { type FloorOrder, type MaterialRequirements, type WorkCenter, muted, floorNumber } from "./model";

// The dialogs come once the page is idle, or when first opened.
const DeliveryDialog = lazyDialog(() => import("./FloorDialogs").then((m) => m.DeliveryDialog));
const CenterDialog = lazyDialog(() => import("./FloorDialogs").then((m) => m.CenterDialog));
const RouteDialog = lazyDialog(() => import("./FloorDialogs").then((m) => m.RouteDialog));
const PurchaseDialog = lazyDialog(() => import("./FloorDialogs").then((m) => m.PurchaseDialog));

export { floorNumber, remainingQty, type FloorOrder, type MaterialRequirements, type PlantFloor, type WorkCenter } from "./model";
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
  usePreloadWhenIdle(DeliveryDialog, CenterDialog, RouteDialog, PurchaseDialog);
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
              <PageAction onClick={() => setAddingCenter(true)}>ایستگاه جدید</PageAction>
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
          empty={{ title: "سفارش تولیدی ثبت نشده", description: "از منوی «تولید» فرمول ساخت و سفارش بسازید.", action: { label: "تولید", href: "/x/production" } }}
        >
          {(orders) => <OrdersTable orders={orders} delivers={delivers} onDeliver={setDelivering} />}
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
        <ListView query={floor} items={floor.data?.centers} empty={{ title: "ایستگاهی تعریف نشده", action: settings ? { label: "ایستگاه جدید", onClick: () => setAddingCenter(true) } : undefined }}>
          {(centers) => <CenterLoads centers={centers} />}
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
          {(rows) => <RequirementsTable rows={rows} />}
        </ListView>
      </Card>
      {delivering && <DeliveryDialog order={delivering} onClose={() => setDelivering(null)} />}
      {addingCenter && <CenterDialog onClose={() => setAddingCenter(false)} />}
      {routing && <RouteDialog centers={floor.data?.centers ?? []} onClose={() => setRouting(false)} />}
      {buying && <PurchaseDialog rows={shortages} onClose={() => setBuying(false)} />}
    </div>
  );
}

/** The production orders with their progress, cost and rejects; an order in progress offers its delivery. */
function OrdersTable({ orders, delivers, onDeliver }: { orders: readonly FloorOrder[]; delivers: boolean; onDeliver: (order: FloorOrder) => void }) {
  return (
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
                {serviceRialOrZero(o.lossAmount) !== 0n && (
                  <div className={`text-xs ${muted}`}>
                    {"زیان "}
                    <Money value={o.lossAmount} />
                  </div>
                )}
              </Td>
              <Td>{o.dueDate ? formatJalali(new Date(o.dueDate), "d MMMM") : "—"}</Td>
              <Td>
                {delivers && o.status === "in-progress" && (
                  <Button size="sm" context={`سفارش ${toPersianDigits(o.number)}`} onClick={() => onDeliver(o)}>
                    تحویل و کنترل کیفیت
                  </Button>
                )}
              </Td>
            </tr>
          );
        })}
      </tbody>
    </Table>
  );
}

/** Each work centre's load over the horizon: hours needed of hours available, red with the days of work it means. */
function CenterLoads({ centers }: { centers: readonly WorkCenter[] }) {
  return (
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
  );
}

/** The materials the planned orders need, against stock; a shortage in red. */
function RequirementsTable({ rows }: { rows: readonly MaterialRequirements["rows"][number][] }) {
  return (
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
  );
}
