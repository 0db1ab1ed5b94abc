"use client";

import { toPersianDigits } from "@/framework/value";
import { Badge, Money } from "@/frame/ui";
import { fillPercent, isOpen, type Tour } from "./model";

/** "ثبت‌نام بسته", "تکمیل" or "ثبت‌نام باز". */
export function TourBadge({ tour }: { tour: Pick<Tour, "status" | "left"> }) {
  if (!isOpen(tour)) return <Badge>ثبت‌نام بسته</Badge>;
  if (tour.left === 0) return <Badge tone="red">تکمیل</Badge>;
  return <Badge tone="green">ثبت‌نام باز</Badge>;
}

export function CapacityBar({ booked, capacity }: { booked: number; capacity: number }) {
  const pct = fillPercent(booked, capacity);
  return (
    <div
      role="progressbar"
      aria-label={`${toPersianDigits(booked)} از ${toPersianDigits(capacity)}`}
      aria-valuemin={0}
      aria-valuemax={capacity}
      aria-valuenow={booked}
      className="h-2 w-full overflow-hidden rounded-full bg-gray-200 dark:bg-gray-700"
    >
      <div className="h-full rounded-full bg-[var(--kelvaro-primary)]" style={{ width: `${pct}%` }} />
    </div>
  );
}

/** The tour's profit, red when negative and green otherwise. */
export function Profit({ value }: { value: string }) {
  const negative = String(value ?? "").trim().startsWith("-");
  return (
    <Money value={value} className={negative ? "text-red-600 dark:text-red-400" : "text-green-700 dark:text-green-400"} />
  );
}

