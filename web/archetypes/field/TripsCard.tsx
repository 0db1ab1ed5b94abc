"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import {
  Button,
  Card,
  Field,
  FormDialog,
  Input,
  ListView,
  RecordView,
  Money,
  OpenRow,
  StatusBadge,
  StatusFilter,
  Table,
  Td,
  Th,
  todayIso,
  useBusyAction,
  useToast,
} from "@/frame/ui";
import { formatIsoJalali, toPersianDigits } from "@/framework/value";
import { SettleAndPost, useSettlementSubmit } from "@/shared/settlement";
import { askText, mapLink } from "@/archetypes/shared";
import type { EntityId } from "@/shared/vocabulary";
import {
  DELIVERY_STATUS_MAP,
  TRIP_STATUS_MAP,
  TRIP_WRITE_KEYS,
  isPositiveAmount,
  type TripStop,
} from "./model";
import { deliverableQuery, tripQuery, tripsQuery } from "./queries";

const STOP_RECORDED = "نتیجه توقف ثبت شد";

function NewTripDialog({ onClose, onMade }: { onClose: () => void; onMade: (id: EntityId) => void }) {
  const toast = useToast();
  const qc = useQueryClient();
  const [driverName, setDriverName] = useState("");
  const [vehicle, setVehicle] = useState("");
  const [ticked, setTicked] = useState<string[]>([]);
  const invoices = useQuery(deliverableQuery());
  const chosen = (invoices.data ?? []).filter((i) => ticked.includes(String(i.id)));

  const load = async () => {
    if (chosen.length === 0) return false;
    const answer = await apiRequest<{ id: EntityId; number: string }>("/x/field/trips", {
      method: "POST",
      body: { date: todayIso(), driverName: driverName.trim(), vehicle: vehicle.trim(), invoiceIds: chosen.map((i) => i.id) },
    });
    toast(`سرویس ${toPersianDigits(answer.number)} بارگیری شد`, "success");
    await invalidateAfterWrite(qc, ...TRIP_WRITE_KEYS);
    onMade(answer.id);
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title="سرویس توزیع جدید"
      submitLabel={`بارگیری ${toPersianDigits(chosen.length)} فاکتور`}
      submitDisabled={chosen.length === 0}
      successMessage={null}
      onSubmit={load}
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="موزع">
          <Input aria-label="نام موزع" value={driverName} onChange={(e) => setDriverName(e.target.value)} />
        </Field>
        <Field label="خودرو">
          <Input aria-label="خودرو" value={vehicle} onChange={(e) => setVehicle(e.target.value)} />
        </Field>
      </div>
      <ListView query={invoices} items={invoices.data} empty={{ title: "فاکتور تحویل‌نشده‌ای نیست" }}>
        {(rows) => (
          <Table>
            <thead>
              <tr>
                <Th />
                <Th>فاکتور</Th>
                <Th>مشتری</Th>
                <Th>مانده</Th>
              </tr>
            </thead>
            <tbody>
              {rows.map((i) => (
                <tr key={String(i.id)}>
                  <Td>
                    <input
                      type="checkbox"
                      aria-label={`فاکتور ${toPersianDigits(i.number)}`}
                      checked={ticked.includes(String(i.id))}
                      onChange={() =>
                        setTicked((t) => (t.includes(String(i.id)) ? t.filter((x) => x !== String(i.id)) : [...t, String(i.id)]))
                      }
                    />
                  </Td>
                  <Td>{toPersianDigits(i.number)}</Td>
                  <Td>
                    {i.customer}
                    {!i.hasGeo && " (بی‌موقعیت)"}
                  </Td>
                  <Td>
                    <Money value={i.due} />
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
      <p className="text-xs text-gray-500 dark:text-gray-400">ترتیب توقف‌ها بر اساس نزدیکی مشتریان پیشنهاد می‌شود.</p>
    </FormDialog>
  );
}

/** The customer of a stop, with the route and call links it has. */
function StopCustomer({ stop }: { stop: TripStop }) {
  const route = stop.geo ? mapLink(stop.geo.lat, stop.geo.lng) : null;
  return (
    <>
      {stop.customer}
      {route && (
        <>
          {"، "}
          <a href={route} target="_blank" rel="noopener noreferrer" className="text-[var(--kelvaro-primary-text)] hover:underline">
            مسیریابی
          </a>
        </>
      )}
      {stop.mobile && (
        <>
          {"، "}
          <a href={`tel:${stop.mobile}`} className="text-[var(--kelvaro-primary-text)] hover:underline">
            تماس
          </a>
        </>
      )}
    </>
  );
}

function TripDetail({ id }: { id: EntityId }) {
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const [settling, setSettling] = useState<TripStop | null>(null);
  const query = useQuery(tripQuery(id));
  const trip = query.data;

  // A delivery with nothing due records no payment, but it closes the invoice's delivery: one key per press, kept on a retry.
  const deliverAtOnce = useSettlementSubmit({
    request: (stop: TripStop) => ({ path: `/x/field/stops/${stop.id}`, body: { status: "delivered" } }),
    success: STOP_RECORDED,
    onDone: () => invalidateAfterWrite(qc, ...TRIP_WRITE_KEYS),
  });

  const setStatus = (status: "out" | "settled") =>
    run(status, async () => {
      await apiRequest(`/x/field/trips/${id}/status`, { method: "POST", body: { status } });
      toast("ذخیره شد", "success");
      await invalidateAfterWrite(qc, ...TRIP_WRITE_KEYS);
    });

  const deliver = (stop: TripStop) => {
    if (isPositiveAmount(stop.due)) setSettling(stop);
    else void deliverAtOnce.submit(stop);
  };

  const fail = (stop: TripStop) => {
    const reason = askText("علت عدم تحویل");
    if (!reason) return;
    return run("fail-" + stop.id, async () => {
      await apiRequest(`/x/field/stops/${stop.id}`, { method: "POST", body: { status: "failed", note: reason } });
      toast(STOP_RECORDED, "success");
      await invalidateAfterWrite(qc, ...TRIP_WRITE_KEYS);
    });
  };

  return (
    <Card
      title={trip ? `سرویس ${toPersianDigits(trip.number)}` : "سرویس"}
      actions={
        trip?.status === "open" ? (
          <Button loading={busy === "out"} onClick={() => void setStatus("out")}>
            حرکت سرویس
          </Button>
        ) : trip?.status === "out" ? (
          <Button disabled={trip.summary.pending > 0} loading={busy === "settled"} onClick={() => void setStatus("settled")}>
            تسویه موزع
          </Button>
        ) : null
      }
    >
      <RecordView query={query}>
        {(t) => (
          <div className="space-y-3">
            <p className="text-sm" data-testid="trip-summary">
              {"قابل وصول "}
              <Money value={t.summary.due} />
              {"، وصول‌شده "}
              <Money value={t.summary.collected} />
              {"، نسیه "}
              <Money value={t.summary.credit} />
            </p>
            <Table>
              <thead>
                <tr>
                  <Th>#</Th>
                  <Th>مشتری</Th>
                  <Th>فاکتور</Th>
                  <Th>مانده</Th>
                  <Th>وضعیت</Th>
                  <Th />
                </tr>
              </thead>
              <tbody>
                {t.stops.map((s) => (
                  <tr key={String(s.id)}>
                    <Td>{toPersianDigits(s.row)}</Td>
                    <Td>
                      <StopCustomer stop={s} />
                    </Td>
                    <Td>{toPersianDigits(s.invoice.number)}</Td>
                    <Td>
                      <Money value={s.due} />
                    </Td>
                    <Td>
                      <StatusBadge map={DELIVERY_STATUS_MAP} value={s.status} />
                      {s.note && <p className="text-xs text-gray-500 dark:text-gray-400">{s.note}</p>}
                    </Td>
                    <Td>
                      {t.status === "out" && s.status === "pending" && (
                        <span className="flex gap-1">
                          <Button size="sm" loading={deliverAtOnce.busy} onClick={() => deliver(s)}>
                            تحویل
                          </Button>
                          <Button size="sm" variant="outline" loading={busy === "fail-" + s.id} onClick={() => void fail(s)}>
                            عدم تحویل
                          </Button>
                        </span>
                      )}
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          </div>
        )}
      </RecordView>
      {settling && (
        <SettleAndPost
          open
          onClose={() => setSettling(null)}
          total={BigInt(settling.due)}
          allowCredit
          positiveOnly
          omitEmpty
          title={`تحویل و وصول — ${settling.customer}`}
          path={`/x/field/stops/${settling.id}`}
          body={{ status: "delivered" }}
          member="payments"
          success={STOP_RECORDED}
          invalidate={TRIP_WRITE_KEYS}
        />
      )}
    </Card>
  );
}

/** Distribution trips: the list, a new trip, and the opened trip with its stops. */
export function TripsCard() {
  const [status, setStatus] = useState<string>("all");
  const [openId, setOpenId] = useState<EntityId | null>(null);
  const [creating, setCreating] = useState(false);
  const list = useQuery(tripsQuery(status));

  return (
    <>
      <Card
        title="سرویس‌های توزیع"
        actions={
          <>
            <StatusFilter label="وضعیت سرویس" map={TRIP_STATUS_MAP} value={status} onChange={setStatus} />
            <Button onClick={() => setCreating(true)}>سرویس جدید</Button>
          </>
        }
      >
        <ListView query={list} items={list.data} empty={{ title: "سرویس توزیعی نیست" }}>
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>شماره</Th>
                  <Th>تاریخ</Th>
                  <Th>موزع / خودرو</Th>
                  <Th>توقف</Th>
                  <Th>قابل وصول</Th>
                  <Th>وصول‌شده</Th>
                  <Th>وضعیت</Th>
                </tr>
              </thead>
              <tbody>
                {rows.map((t) => (
                  <OpenRow
                    key={String(t.id)}
                    label={toPersianDigits(t.number)}
                    selected={String(t.id) === String(openId)}
                    onOpen={() => setOpenId(t.id)}
                  >
                    <Td>{t.date ? formatIsoJalali(t.date.slice(0, 10), "d MMM") : "—"}</Td>
                    <Td>
                      {t.driverName}
                      {t.vehicle && ` (${t.vehicle})`}
                    </Td>
                    <Td>
                      {toPersianDigits(`${t.delivered}/${t.stops}`)}
                      {t.failed > 0 && `، ${toPersianDigits(t.failed)} برگشتی`}
                    </Td>
                    <Td>
                      <Money value={t.due} />
                    </Td>
                    <Td>
                      <Money value={t.collected} />
                    </Td>
                    <Td>
                      <StatusBadge map={TRIP_STATUS_MAP} value={t.status} />
                    </Td>
                  </OpenRow>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {openId !== null && <TripDetail key={String(openId)} id={openId} />}
      {creating && <NewTripDialog onClose={() => setCreating(false)} onMade={setOpenId} />}
    </>
  );
}
