"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Button,
  Card,
  PublicLink,
  DateInput,
  Field,
  Input,
  Money,
  NumberInput,
  Select,
  localTimeTimestamp,
  useBusyAction,
  useToast,
  TimeInput,
} from "@/frame/ui";
import { rentalEngine } from "@/framework/engines";
import { toPersianDigits, type IsoDate, type TypedNumber } from "@/framework/value";
import { PersonPicker, type Person } from "@/shared/lookups";
import { publicPageUrl } from "@/archetypes/shared";
import { UNIT_KIND_LABEL, amountOf, previewCharge, type RentalUnit } from "./model";
import { reserveUnit, type ReservationBody } from "./queries";

/** The day the reservation form starts from, and the one it ends on. */
export interface Booking {
  unitId: string | null;
  startDay: IsoDate | null;
  endDay: IsoDate | null;
}

const unitLabel = (u: RentalUnit) => `${u.name} (${UNIT_KIND_LABEL[u.kind] ?? u.kind})`;

export function ReserveCard({
  units,
  booking,
  setBooking,
}: {
  units: RentalUnit[];
  booking: Booking;
  setBooking: (b: Booking) => void;
}) {
  const { tenantId } = useSession();
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const [person, setPerson] = useState<Person | null>(null);
  const [name, setName] = useState("");
  const [mobile, setMobile] = useState("");
  const [startTime, setStartTime] = useState("14:00");
  const [endTime, setEndTime] = useState("12:00");
  const [guests, setGuests] = useState<{ text: string; reading: TypedNumber }>({
    text: "1",
    reading: { ok: true, value: 1n, text: "1" },
  });

  const unit = units.find((u) => String(u.id) === booking.unitId) ?? units[0];
  const preview = previewCharge(unit, booking.startDay, startTime, booking.endDay, endTime);
  const deposit = amountOf(unit?.deposit);
  const who = !!person || name.trim().length >= 2;
  const ready = !!unit && preview.ok && who && guests.reading.ok;

  const reserve = () =>
    run("reserve", async () => {
      if (!unit || !guests.reading.ok) return;
      const body: ReservationBody = {
        unitId: unit.id,
        start: localTimeTimestamp(booking.startDay, startTime),
        end: localTimeTimestamp(booking.endDay, endTime),
        personId: person?.id ?? null,
      };
      if (!person && name.trim()) body.customerName = name.trim();
      if (!person && mobile.trim()) body.mobile = mobile.trim();
      body.guests = guests.reading.value === null ? 1 : Number(guests.reading.value);
      const { number } = await reserveUnit(qc, body);
      toast(`رزرو ${toPersianDigits(number)} ثبت شد`, "success");
      setPerson(null);
      setName("");
      setMobile("");
    });

  return (
    <Card title="رزرو جدید">
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="واحد">
          <Select
            aria-label="واحد"
            value={unit ? String(unit.id) : ""}
            onChange={(e) => setBooking({ ...booking, unitId: e.target.value })}
          >
            {units.map((u) => (
              <option key={String(u.id)} value={String(u.id)}>
                {unitLabel(u)}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="مشتری ثبت‌شده">
          <PersonPicker label="مشتری" value={person} onChange={setPerson} />
        </Field>
        {!person && (
          <>
            <Field label="یا نام مشتری">
              <Input aria-label="نام مشتری" value={name} onChange={(e) => setName(e.target.value)} />
            </Field>
            <Field label="موبایل">
              <Input aria-label="موبایل مشتری" kind="phone" value={mobile} onChange={(e) => setMobile(e.target.value)} />
            </Field>
          </>
        )}
        <Field label="از">
          <div className="flex gap-2">
            <DateInput
              aria-label="تاریخ شروع"
              value={booking.startDay}
              onValueChange={(day) => setBooking({ ...booking, startDay: day })}
            />
            <TimeInput aria-label="ساعت شروع" value={startTime} onValueChange={setStartTime} />
          </div>
        </Field>
        <Field label="تا">
          <div className="flex gap-2">
            <DateInput
              aria-label="تاریخ پایان"
              value={booking.endDay}
              onValueChange={(day) => setBooking({ ...booking, endDay: day })}
            />
            <TimeInput aria-label="ساعت پایان" value={endTime} onValueChange={setEndTime} />
          </div>
        </Field>
        <Field label="تعداد نفرات">
          <NumberInput aria-label="نفرات" text={guests.text} onTextChange={(text, reading) => setGuests({ text, reading })} />
        </Field>
      </div>
      <p className="mt-3 text-sm" data-testid="rental-preview">
        {preview.ok ? (
          <>
            {`${toPersianDigits(preview.units)} ${rentalEngine.RATE_LABEL[unit!.rateUnit]} — مبلغ: `}
            <Money value={preview.amount} />
            {deposit > 0n && (
              <>
                {"، ودیعه: "}
                <Money value={deposit} />
              </>
            )}
          </>
        ) : (
          unit && <span className="text-red-600 dark:text-red-400">بازه نامعتبر است</span>
        )}
      </p>
      <Button className="mt-3" disabled={!ready} loading={busy === "reserve"} onClick={() => void reserve()}>
        ثبت رزرو
      </Button>
      {tenantId && (
        <p className="mt-2 text-sm">
          {"لینک رزرو آنلاین: "}
          <PublicLink url={publicPageUrl("rent", tenantId)} />
        </p>
      )}
    </Card>
  );
}
