"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { Card, DateInput, ListView, ScrollBox, addDaysAtNoon, cn, localMidnightRange, localNoonTimestamp, todayIso } from "@/frame/ui";
import { formatJalali, toPersianDigits, type IsoDate } from "@/framework/value";
import { localDayOf, occupantOf, type RentalUnit } from "./model";
import { rentalCalendarQuery } from "./queries";

const DAYS_SHOWN = 14;

export function CalendarCard({ units, onPick }: { units: RentalUnit[]; onPick: (unitId: string, day: IsoDate) => void }) {
  const [first, setFirst] = useState<IsoDate>(() => todayIso());
  const range = localMidnightRange(first)!;
  const to = localMidnightRange(addDaysAtNoon(first, DAYS_SHOWN))!.from;
  const calendar = useQuery(rentalCalendarQuery(first, range.from, to));
  const days = Array.from({ length: DAYS_SHOWN }, (_, i) => addDaysAtNoon(first, i));

  return (
    <Card
      title="تقویم اشغال"
      actions={
        <DateInput
          aria-label="از تاریخ"
          value={first}
          onValueChange={(day) => {
            if (day) setFirst(day);
          }}
        />
      }
    >
      {units.length === 0 ? (
        <div className="py-6 text-center">
          <p className="font-medium">هنوز واحدی تعریف نشده</p>
          <p className="text-sm text-gray-600 dark:text-gray-400">
            از بخش «واحد جدید» پایین صفحه اتاق، خودرو یا تجهیزات تعریف کنید.
          </p>
        </div>
      ) : (
        <ListView query={calendar} items={calendar.data} empty={{ title: "هنوز واحدی تعریف نشده", description: "واحدها را در «واحد جدید» پایین صفحه تعریف کنید." }}>
          {(rows) => (
            <ScrollBox label="تقویم اشغال" className="overflow-x-auto">
              <table className="w-full border-separate border-spacing-1 text-xs" data-testid="occupancy">
                <thead>
                  <tr>
                    <th className="sticky start-0 bg-white dark:bg-gray-900">
                      <span className="sr-only">واحد</span>
                    </th>
                    {days.map((day) => (
                      <th key={day} className="whitespace-nowrap font-normal">
                        {formatJalali(localNoonTimestamp(day)!, "EEE d")}
                      </th>
                    ))}
                  </tr>
                </thead>
                <tbody>
                  {rows.map((unit) => (
                    <tr key={String(unit.id)}>
                      <th className="sticky start-0 whitespace-nowrap bg-white text-start font-medium dark:bg-gray-900">
                        {unit.name}
                      </th>
                      {days.map((day) => {
                        const busy = occupantOf(unit.busy ?? [], day);
                        if (!busy) {
                          return (
                            <td key={day}>
                              <button
                                type="button"
                                title="آزاد — برای رزرو کلیک کنید"
                                aria-label={`${unit.name} ${day}`}
                                data-day={day}
                                className="h-7 w-full min-w-8 rounded bg-gray-200 hover:bg-gray-300 dark:bg-gray-700"
                                onClick={() => onPick(String(unit.id), day)}
                              />
                            </td>
                          );
                        }
                        return (
                          <td key={day}>
                            <div
                              title={`${busy.number} — ${busy.customerName}`}
                              data-day={day}
                              data-busy={busy.number}
                              className={cn(
                                "flex h-7 min-w-8 items-center justify-center rounded text-white",
                                busy.status === "active" ? "bg-green-700" : "bg-[var(--kelvaro-primary)]",
                              )}
                            >
                              {localDayOf(busy.start) === day ? toPersianDigits(busy.number) : ""}
                            </div>
                          </td>
                        );
                      })}
                    </tr>
                  ))}
                </tbody>
              </table>
            </ScrollBox>
          )}
        </ListView>
      )}
      <p className="mt-2 text-xs text-gray-600 dark:text-gray-400">
        آبی: رزرو، سبز: تحویل‌شده/در حال اقامت، خانه خالی را بزنید تا فرم رزرو پر شود.
      </p>
    </Card>
  );
}
