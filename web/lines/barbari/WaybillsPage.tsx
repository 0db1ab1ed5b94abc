"use client";

import { useState } from "react";
import { Plus } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  ALL_STATUSES,
  Button,
  Card,
  ListView,
  Money,
  PageHeader,
  StatusBadge,
  StatusFilter,
  Table,
  Td,
  Th,
  useBusyAction,
  lazyDialog,
  usePreloadWhenIdle,
  PageAction,
} from "@/frame/ui";
import { formatJalali, formatMeasure, toPersianDigits } from "@/framework/value";
import { LineGate } from "@/archetypes/shared/lineKit";
import { WRITES, waybillsQuery } from "./queries";
import { WAYBILL_STATUS, termsShort, type Waybill } from "./model";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.BARBARI_LINE);

const muted = "text-xs text-gray-600 dark:text-gray-400";

// The dialogs come once the page is idle, or when first opened.
const NewWaybillDialog = lazyDialog(() => import("./WaybillDialogs").then((m) => m.NewWaybillDialog));
const CancelDialog = lazyDialog(() => import("./WaybillDialogs").then((m) => m.CancelDialog));

export function WaybillsPage() {
  return (
    <LineGate line={loadLine}>
      <Waybills />
    </LineGate>
  );
}

function Waybills() {
  const { can } = useSession();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const [status, setStatus] = useState<string>(ALL_STATUSES);
  const [creating, setCreating] = useState(false);
  const [cancelling, setCancelling] = useState<Waybill | null>(null);
  const list = useQuery(waybillsQuery(status));
  usePreloadWhenIdle(NewWaybillDialog, CancelDialog);

  const deliver = (w: Waybill) =>
    run(`deliver-${w.id}`, async () => {
      await apiRequest(`/barbari/waybills/${encodeURIComponent(w.id)}/deliver`, { method: "POST" });
      await invalidateAfterWrite(qc, ...WRITES);
      return "تحویل ثبت شد";
    });

  return (
    <div className="space-y-4">
      <PageHeader
        title="بارنامه‌ها"
        description="کرایه، کمیسیون شرکت و سهم راننده؛ پیش‌کرایه و پس‌کرایه"
        actions={
          <>
            <StatusFilter map={WAYBILL_STATUS} value={status} onChange={setStatus} label="وضعیت" />
            {can("sales.invoice.create") && (
              <PageAction onClick={() => setCreating(true)}>
                <Plus className="size-4" aria-hidden />
                بارنامه
              </PageAction>
            )}
          </>
        }
      />
      <Card>
        <ListView query={list} items={list.data} empty={{ title: "بارنامه‌ای نیست", action: can("sales.invoice.create") ? { label: "بارنامه", onClick: () => setCreating(true) } : undefined }}>
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>شماره</Th>
                  <Th>مسیر</Th>
                  <Th>فرستنده / گیرنده</Th>
                  <Th>بار</Th>
                  <Th>راننده</Th>
                  <Th>کرایه</Th>
                  <Th>وضعیت</Th>
                  <Th />
                </tr>
              </thead>
              <tbody>
                {rows.map((w) => (
                  <tr key={w.id}>
                    <Td>
                      <div>{toPersianDigits(w.number)}</div>
                      <div className={muted}>{formatJalali(w.date, "d MMMM")}</div>
                    </Td>
                    <Td>{`${w.origin} ← ${w.destination}`}</Td>
                    <Td>
                      <div>{w.sender}</div>
                      <div className={muted}>{w.receiverName}</div>
                    </Td>
                    <Td>
                      <div>{w.cargo}</div>
                      <div className={muted}>{loadText(w)}</div>
                    </Td>
                    <Td>
                      <div>{w.driver}</div>
                      <div className={muted}>{w.truckPlate}</div>
                    </Td>
                    <Td>
                      <Money value={w.freight} />
                      <div className={muted}>
                        {termsShort(w.terms)}، کمیسیون <Money value={w.commission} />
                      </div>
                    </Td>
                    <Td>
                      <StatusBadge map={WAYBILL_STATUS} value={w.status} />
                    </Td>
                    <Td>
                      {w.status === "issued" && (
                        <div className="flex gap-2">
                          {can("sales.invoice.create") && (
                            <Button size="sm" variant="secondary" loading={busy === `deliver-${w.id}`} disabled={busy !== null} onClick={() => void deliver(w)}>
                              تحویل شد
                            </Button>
                          )}
                          {can("sales.void") && (
                            <Button size="sm" variant="ghost" onClick={() => setCancelling(w)}>
                              ابطال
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
      {creating && <NewWaybillDialog onClose={() => setCreating(false)} />}
      {cancelling && <CancelDialog waybill={cancelling} onClose={() => setCancelling(null)} />}
    </div>
  );
}

function loadText(w: Waybill): string {
  const parts: string[] = [];
  if (Number(w.weightKg)) parts.push(`${formatMeasure(w.weightKg, { grouped: true })} کیلو`);
  if (Number(w.packages)) parts.push(`${toPersianDigits(w.packages)} بسته`);
  return parts.join("، ");
}

