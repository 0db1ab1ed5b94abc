"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { Button, Card, RecordView, Money, StatusBadge, Table, TableHead, Td, useBusyAction, useToast } from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { SettleAndPost, useSettlementSubmit } from "@/shared/settlement";
import { askText, mapLink } from "@/archetypes/shared";
import type { EntityId } from "@/shared/vocabulary";
import { DELIVERY_STATUS_MAP, isPositiveAmount, type TripStop } from "./model";
import { deliverStopRequest, failStop, setTripStatus, tripQuery, tripWritten, deliverStopSettlement } from "./queries";

const STOP_RECORDED = "نتیجه توقف ثبت شد";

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

export function TripDetail({ id }: { id: EntityId }) {
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const [settling, setSettling] = useState<TripStop | null>(null);
  const query = useQuery(tripQuery(id));
  const trip = query.data;

  // A delivery with nothing due records no payment, but it closes the invoice's delivery: one key per press, kept on a retry.
  const deliverAtOnce = useSettlementSubmit({
    request: deliverStopRequest,
    success: STOP_RECORDED,
    onDone: () => tripWritten(qc),
  });

  const setStatus = (status: "out" | "settled") =>
    run(status, async () => {
      await setTripStatus(qc, id, status);
      toast("ذخیره شد", "success");
    });

  // The stop whose delivery is being posted: only its button runs; the others wait for it.
  const [delivering, setDelivering] = useState<EntityId | null>(null);
  const deliver = (stop: TripStop) => {
    if (isPositiveAmount(stop.due)) return setSettling(stop);
    if (deliverAtOnce.busy) return;
    setDelivering(stop.id);
    void deliverAtOnce.submit(stop).finally(() => setDelivering(null));
  };

  const fail = (stop: TripStop) => {
    const reason = askText("علت عدم تحویل");
    if (!reason) return;
    return run("fail-" + stop.id, async () => {
      await failStop(qc, stop, reason);
      toast(STOP_RECORDED, "success");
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
              <TableHead columns={["#", "مشتری", "فاکتور", "مانده", "وضعیت", ""]} />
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
                          <Button
                            size="sm"
                            loading={deliverAtOnce.busy && delivering === s.id}
                            disabled={deliverAtOnce.busy && !isPositiveAmount(s.due)}
                            onClick={() => deliver(s)}
                          >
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
          write={deliverStopSettlement(settling)}
          success={STOP_RECORDED}
        />
      )}
    </Card>
  );
}
