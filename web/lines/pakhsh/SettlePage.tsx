"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import {
  Button,
  Card,
  EmptyState,
  Field,
  ListView,
  PageHeader,
  Select,
  lazyPiece,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { formatJalali, toPersianDigits } from "@/framework/value";
import { TRIP_FILTERS, type TripStatus, driverOf } from "./model";
import { tripsQuery } from "./queries";

// A trip's settlement comes once the page is idle, or when a trip is first chosen.
const TripCard = lazyPiece(() => import("./TripPanel").then((m) => m.TripCard));

const muted = "text-xs text-gray-600 dark:text-gray-400";

export function SettlePage() {
  const [status, setStatus] = useState<TripStatus>("out");
  const [tripId, setTripId] = useState<string | null>(null);
  const trips = useQuery(tripsQuery(status));
  usePreloadWhenIdle(TripCard);

  return (
    <div className="space-y-4">
      <PageHeader
        title="تسویه موزع"
        description="جمع وصولی هر سرویس به تفکیک روش و انتقال نقد تحویلی از صندوق موزع به صندوق اصلی"
      />
      <div className="grid gap-4 lg:grid-cols-[18rem_1fr]">
        <Card title="سرویس‌ها">
          <div className="space-y-3">
            <Field label="وضعیت سرویس">
              <Select
                value={status}
                onChange={(e) => {
                  setStatus(e.target.value as TripStatus);
                  setTripId(null);
                }}
              >
                {TRIP_FILTERS.map((f) => (
                  <option key={f.value} value={f.value}>
                    {f.label}
                  </option>
                ))}
              </Select>
            </Field>
            <ListView query={trips} items={trips.data} empty={{ title: "سرویسی نیست", action: { label: "سفارش‌ها و بارگیری", href: "/pakhsh/orders" } }}>
              {(rows) => (
                <ul className="space-y-1">
                  {rows.map((t) => (
                    <li key={t.id}>
                      <Button
                        variant={t.id === tripId ? "primary" : "ghost"}
                        className="w-full justify-between"
                        aria-pressed={t.id === tripId}
                        onClick={() => setTripId(t.id)}
                      >
                        <span>{`سرویس ${toPersianDigits(t.number)} — ${driverOf(t.driverName)}`}</span>
                        <span className={muted}>{formatJalali(t.date, "MM/dd")}</span>
                      </Button>
                    </li>
                  ))}
                </ul>
              )}
            </ListView>
          </div>
        </Card>
        {tripId === null ? (
          <Card>
            <EmptyState title="یک سرویس را انتخاب کنید" />
          </Card>
        ) : (
          <TripCard key={tripId} tripId={tripId} />
        )}
      </div>
    </div>
  );
}
