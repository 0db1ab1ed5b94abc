"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import { ListView, PageHeader, addDaysAtNoon, todayIso } from "@/frame/ui";
import { rentalUnitsQuery } from "./queries";
import { CalendarCard } from "./RentalsCalendar";
import { RentalsCard } from "./RentalsCard";
import { type Booking, ReserveCard } from "./ReserveCard";
import { UnitCard } from "./UnitCard";

export function RentalsPage() {
  const { can } = useSession();
  const units = useQuery(rentalUnitsQuery());
  const [booking, setBooking] = useState<Booking>(() => ({
    unitId: null,
    startDay: todayIso(),
    endDay: addDaysAtNoon(todayIso(), 1),
  }));
  const unitList = units.data ?? [];

  return (
    <div className="space-y-4">
      <PageHeader
        title="اجاره و رزرو"
        description="اتاق، خودرو، تجهیزات یا سالن: تقویم اشغال، رزرو بدون تداخل، تحویل با ودیعه و بازگشت با جریمه تأخیر و خسارت"
      />
      {units.data === undefined ? (
        <ListView query={units} items={undefined} empty={{ title: "" }}>
          {() => null}
        </ListView>
      ) : (
        <>
          <CalendarCard
            units={unitList}
            onPick={(unitId, day) => setBooking({ unitId, startDay: day, endDay: addDaysAtNoon(day, 1) })}
          />
          <ReserveCard units={unitList} booking={booking} setBooking={setBooking} />
        </>
      )}
      <RentalsCard units={unitList} />
      {can("settings.manage") && <UnitCard />}
    </div>
  );
}
