"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  type BadgeTone,
  Button,
  Card,
  Code,
  lazyDialog,
  LineGate,
  ListView,
  Money,
  OPEN_STATUSES,
  PageHeader,
  StatusBadge,
  StatusFilter,
  Table,
  TableHead,
  Td,
  useBusyAction,
  usePreloadWhenIdle,
  useToast,
} from "@/frame/ui";
import { formatJalali, formatMeasure, serviceRialOrZero, toPersianDigits } from "@/framework/value";
import { deliveriesQuery, moveDelivery, yardWritten } from "./queries";
import type { DeliveryStatus, MaterialDelivery } from "./model";

export type { DeliveryStatus, MaterialDelivery } from "./model";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.MASALEH_LINE);

const TONES: Readonly<Record<DeliveryStatus, BadgeTone>> = {
  pending: "amber",
  dispatched: "neutral",
  delivered: "green",
  cancelled: "red",
};

const FILTER = { delivered: { label: "تحویل‌شده" }, cancelled: { label: "لغوشده" } };


const muted = "text-xs text-gray-600 dark:text-gray-400";
const weight = (value: string | number) => formatMeasure(value, { maxDecimals: 3, grouped: true });

export function DeliveriesPage() {
  return (
    <LineGate line={loadLine}>
      <Deliveries />
    </LineGate>
  );
}

function Deliveries() {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [status, setStatus] = useState<string>(OPEN_STATUSES);
  const [selling, setSelling] = useState(false);
  const [creating, setCreating] = useState(false);
  usePreloadWhenIdle(...DIALOGS);
  const [dispatching, setDispatching] = useState<MaterialDelivery | null>(null);
  const list = useQuery(deliveriesQuery(status));
  const acting = can("sales.invoice.create");

  const step = (d: MaterialDelivery, to: "cancelled" | "delivered", label: string) =>
    run(`${to}-${d.id}`, async () => {
      await moveDelivery(d.id, { to });
      toast(`حواله ${toPersianDigits(d.number)}: ${label}`, "success");
      await yardWritten(qc);
    });

  return (
    <div className="space-y-4">
      <PageHeader
        title="فروش با ارسال و حواله‌ها"
        description="فروش کیسه، تن و پالت با محاسبه وزن بار و سرویس کامیون، کرایه حمل و پیگیری ارسال"
        actions={
          <>
            {can("inventory.items.manage") && (
              <Button variant="secondary" onClick={() => setCreating(true)}>
                مصالح جدید
              </Button>
            )}
            {acting && <Button onClick={() => setSelling(true)}>فروش با ارسال</Button>}
          </>
        }
      />
      <Card
        title="حواله‌های ارسال"
        actions={<StatusFilter label="وضعیت حواله" map={FILTER} value={status} onChange={setStatus} openLabel="باز" />}
      >
        <ListView
          query={list}
          items={list.data}
          empty={{ title: "حواله‌ای نیست", description: "با «فروش با ارسال» فاکتور و حواله ارسال کامیون با کرایه ساخته می‌شود.", action: acting ? { label: "فروش با ارسال", onClick: () => setSelling(true) } : undefined }}
        >
          {(rows) => (
            <Table>
              <TableHead columns={["حواله", "مشتری و مقصد", "بار", "کامیون", "فاکتور", "وضعیت", null]} />
              <tbody>
                {rows.map((d) => (
                  <tr key={d.id} data-testid={`delivery-${d.number}`}>
                    <Td>
                      <div>{toPersianDigits(d.number)}</div>
                      <div className={muted}>{formatJalali(new Date(d.createdAt), "MM/dd HH:mm")}</div>
                    </Td>
                    <Td>
                      <div>{d.customer || "—"}</div>
                      <div className={muted}>{d.address || "—"}</div>
                    </Td>
                    <Td>
                      <div>{`${weight(d.tons)} تن`}</div>
                      <div className={muted}>
                        {`${toPersianDigits(d.trips)} سرویس`}
                        {serviceRialOrZero(d.freight) > 0n && (
                          <>
                            {"، کرایه "}
                            <Money value={d.freight} />
                          </>
                        )}
                      </div>
                    </Td>
                    <Td>
                      <div>{d.truck ? toPersianDigits(d.truck) : "—"}</div>
                      <div className={muted}>
                        {d.driver}
                        {d.driver && d.phone ? "، " : ""}
                        {d.phone && <Code kind="phone">{d.phone}</Code>}
                      </div>
                    </Td>
                    <Td>
                      {d.invoice ? (
                        <>
                          <div>{toPersianDigits(d.invoice.number)}</div>
                          <div className={muted}>
                            <Money value={d.invoice.total} />
                          </div>
                        </>
                      ) : (
                        "—"
                      )}
                    </Td>
                    <Td>
                      <StatusBadge map={{ [d.status]: { label: d.statusLabel, tone: TONES[d.status] ?? "neutral" } }} value={d.status} />
                    </Td>
                    <Td>
                      {acting && (
                        <div className="flex flex-wrap gap-1">
                          {d.status === "pending" && (
                            <>
                              <Button size="sm" variant="secondary" onClick={() => setDispatching(d)}>
                                ارسال شد
                              </Button>
                              <Button size="sm" variant="ghost" loading={busy === `cancelled-${d.id}`} onClick={() => void step(d, "cancelled", "لغو")}>
                                لغو
                              </Button>
                            </>
                          )}
                          {d.status === "dispatched" && (
                            <Button size="sm" loading={busy === `delivered-${d.id}`} onClick={() => void step(d, "delivered", "تحویل شد")}>
                              تحویل شد
                            </Button>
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
      {selling && <SaleDialog onClose={() => setSelling(false)} />}
      {creating && <NewMaterialDialog onClose={() => setCreating(false)} />}
      {dispatching && <DispatchDialog delivery={dispatching} onClose={() => setDispatching(null)} />}
    </div>
  );
}

// The dialogs open on a click: their code comes once the page is idle, or when first opened.
const SaleDialog = lazyDialog(() => import("./DeliveryDialogs").then((m) => m.SaleDialog));
const NewMaterialDialog = lazyDialog(() => import("./DeliveryDialogs").then((m) => m.NewMaterialDialog));
const DispatchDialog = lazyDialog(() => import("./DeliveryDialogs").then((m) => m.DispatchDialog));
const DIALOGS = [SaleDialog, NewMaterialDialog, DispatchDialog];

