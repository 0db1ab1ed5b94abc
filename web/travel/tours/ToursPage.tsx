"use client";

import { useState, type ReactNode } from "react";
import { useQuery } from "@tanstack/react-query";
import { formatJalali, formatMoney, joinParts, serviceRialOrZero, toPersianDecimal, toPersianDigits } from "@/framework/value";
import { useSession } from "@/frame/session";
import { Button, Card, EmptyState, ListView, Money, PageHeader, lazyDialog, useHotkey, usePreloadWhenIdle } from "@/frame/ui";
import { CapacityBar, Profit, TourBadge } from "./parts";
import { type Tour } from "./model";
import { toursQuery } from "./queries";

// The dialogs come once the page is idle, or when first opened.
const NewTourDialog = lazyDialog(() => import("./NewTourDialog").then((m) => m.NewTourDialog));
const TourDetailDialog = lazyDialog(() => import("./TourDetailDialog").then((m) => m.TourDetailDialog));

function day(instant: string): string {
  const d = new Date(instant);
  return Number.isNaN(d.getTime()) ? "—" : formatJalali(d, "d MMMM");
}

/** A figure with its caption above the amount. */
function Figure({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className="flex flex-col gap-0.5">
      <span className="text-xs text-gray-500 dark:text-gray-400">{label}</span>
      <span className="font-medium">{children}</span>
    </div>
  );
}

function TourCard({ tour, onOpen }: { tour: Tour; onOpen: () => void }) {
  return (
    <Card
      title={tour.name}
      actions={
        <>
          <TourBadge tour={tour} />
          <Button size="sm" variant="outline" onClick={onOpen}>
            جزئیات
          </Button>
        </>
      }
    >
      <div className="flex flex-col gap-3 text-sm">
        <p>{joinParts([tour.destination, `${day(tour.departAt)} تا ${day(tour.returnAt)}`])}</p>
        <CapacityBar booked={tour.booked} capacity={tour.capacity} />
        <p>
          {joinParts([
            `${toPersianDigits(tour.booked)} از ${toPersianDigits(tour.capacity)} نفر`,
            `بزرگسال ${formatMoney(serviceRialOrZero(tour.price))}`,
            `کودک ${formatMoney(serviceRialOrZero(tour.childPrice))}`,
          ])}
        </p>
        <div className="grid grid-cols-3 gap-2">
          <Figure label="فروش">
            <Money value={tour.revenue} />
          </Figure>
          <Figure label="هزینه">
            <Money value={tour.cost} />
          </Figure>
          <Figure label={`سود (${toPersianDecimal(tour.marginPct)}٪)`}>
            <Profit value={tour.profit} />
          </Figure>
        </div>
      </div>
    </Card>
  );
}

/** The agency's tours: capacity, bookings with payment, costs and each tour's profit. */
export function ToursPage() {
  const { can } = useSession();
  const canCreate = can("settings.manage");
  const [creating, setCreating] = useState(false);
  const [openId, setOpenId] = useState<string | null>(null);
  usePreloadWhenIdle(NewTourDialog, TourDetailDialog);

  const tours = useQuery(toursQuery());

  useHotkey("Alt+N", () => setCreating(true), canCreate);

  return (
    <div>
      <PageHeader
        title="تورها"
        description="ظرفیت، ثبت‌نام مسافران، هزینه‌های تور و سود هر تور"
        actions={
          canCreate ? (
            <Button shortcut="Alt+N" onClick={() => setCreating(true)}>
              تور جدید
            </Button>
          ) : undefined
        }
      />
      {/* No tours is said inside a card, the tours are cards of their own: ListView draws its empty state bare. */}
      {!tours.isError && tours.data?.length === 0 ? (
        <Card>
          <EmptyState title="توری تعریف نشده" action={canCreate ? { label: "تور جدید", onClick: () => setCreating(true), shortcut: "Alt+N" } : undefined} />
        </Card>
      ) : (
        <ListView query={tours} items={tours.data} empty={{ title: "توری تعریف نشده", action: canCreate ? { label: "تور جدید", onClick: () => setCreating(true), shortcut: "Alt+N" } : undefined }}>
          {(rows) => (
            <div className="grid grid-cols-1 gap-4 lg:grid-cols-2">
              {rows.map((t) => (
                <TourCard key={t.id} tour={t} onOpen={() => setOpenId(t.id)} />
              ))}
            </div>
          )}
        </ListView>
      )}
      <NewTourDialog open={creating} onClose={() => setCreating(false)} />
      {openId !== null && <TourDetailDialog id={openId} onClose={() => setOpenId(null)} />}
    </div>
  );
}
