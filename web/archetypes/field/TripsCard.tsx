"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import {
  Button,
  Card,
  ListView,
  Money,
  OpenRow,
  StatusBadge,
  StatusFilter,
  Table,
  Td,
  Th,
  lazyDialog,
  lazyPiece,
} from "@/frame/ui";
import { formatIsoJalali, toPersianDigits } from "@/framework/value";
import type { EntityId } from "@/shared/vocabulary";
import { TRIP_STATUS_MAP } from "./model";
import { tripsQuery } from "./queries";

// The new trip form and an opened trip come once the page is idle, or when first wanted.
export const NewTripDialog = lazyDialog(() => import("./FieldDialogs").then((m) => m.NewTripDialog));
export const TripDetail = lazyPiece(() => import("./TripDetail").then((m) => m.TripDetail));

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
        <ListView query={list} items={list.data} empty={{ title: "سرویس توزیعی نیست", action: { label: "سرویس جدید", onClick: () => setCreating(true) } }}>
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
