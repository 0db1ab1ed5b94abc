"use client";

import { useState } from "react";
import { z } from "zod";
import { instantText, numberOrText } from "@/frame/api/answerShapes";
import { useQuery } from "@tanstack/react-query";
import { formatJalali, toPersianDigits, zoneClockDate } from "@/framework/value";
import { Button, DateInput, Field, Money, RecordView, Select, cn, Outside, isolatedText } from "@/frame/ui";
import { PublicPage, PublicQuery, PublicShell, useLinkParams } from "@/tools/public";
import { CodeConfirmation, ConfirmationCard } from "./CodeConfirmation";
import { bookingInfoQuery, bookingSlotsQuery, type BookingInfo, type ResourceSlots } from "./queries";
import { businessInstant, businessToday } from "./dates";

/** The booking's answer. */
const bookingReplySchema = z.object({ number: numberOrText, startsAt: instantText });
type BookingReply = z.infer<typeof bookingReplySchema>;

/** /book?t=<business>: an appointment booked with a texted code. */
export function BookPage() {
  return (
    <PublicPage>
      <Book />
    </PublicPage>
  );
}

function Book() {
  const t = useLinkParams()("t");
  return (
    <PublicShell>
      <PublicQuery
        ready={t !== ""}
        missingText="لینک رزرو ناقص است"
        inactiveText="رزرو آنلاین فعال نیست"
        query={bookingInfoQuery(t)}
      >
        {(info) => <BookingForm t={t} info={info} />}
      </PublicQuery>
    </PublicShell>
  );
}

function BookingForm({ t, info }: { t: string; info: BookingInfo }) {
  const services = info.services;
  const [itemId, setItemId] = useState(services[0]?.itemId ?? "");
  const [day, setDay] = useState(() => businessToday());
  const [chosen, setChosen] = useState<{ resource: ResourceSlots; time: string } | null>(null);
  const [name, setName] = useState("");
  const [done, setDone] = useState<BookingReply | null>(null);
  const service = services.find((s) => s.itemId === itemId);

  const slots = useQuery({
    ...bookingSlotsQuery(t, itemId, day),
    enabled: itemId !== "" && day !== "",
  });

  if (done) {
    return (
      <ConfirmationCard title="نوبت شما ثبت شد ✅">
        <p>شماره نوبت: {toPersianDigits(done.number)}</p>
        <p>{formatJalali(zoneClockDate(done.startsAt), "EEEE d MMMM yyyy ساعت HH:mm")}</p>
        <p>پیامک تأیید و یادآور برایتان ارسال می‌شود.</p>
      </ConfirmationCard>
    );
  }
  return (
    <div className="space-y-4 rounded-xl bg-white p-6 shadow dark:bg-gray-900">
      <h1 className="text-xl font-bold">
        رزرو نوبت — <Outside>{info.name}</Outside>
      </h1>
      <Field label="خدمت">
        <Select
          value={itemId}
          onChange={(e) => {
            setItemId(e.target.value);
            setChosen(null);
          }}
        >
          {services.map((s) => (
            <option key={s.itemId} value={s.itemId}>
              {isolatedText(s.name)} — {toPersianDigits(s.durationMin)} دقیقه
            </option>
          ))}
        </Select>
      </Field>
      {service && (
        <p>
          هزینه: <Money value={service.price} />
        </p>
      )}
      <Field label="روز">
        <DateInput
          value={day}
          onValueChange={(v) => {
            if (v) setDay(v);
            setChosen(null);
          }}
        />
      </Field>
      <RecordView query={slots}>
        {(resources) =>
          resources.map((r) => (
            <div key={r.resourceId} className="space-y-2">
              <div className="font-semibold">{r.name}</div>
              {r.slots.length === 0 ? (
                <p className="text-sm text-gray-500 dark:text-gray-400">این روز زمان آزادی نیست</p>
              ) : (
                <div className="flex flex-wrap gap-2">
                  {r.slots.map((time) => {
                    const active = chosen?.resource.resourceId === r.resourceId && chosen.time === time;
                    return (
                      <Button key={time} size="sm" variant={active ? "primary" : "outline"} aria-pressed={active} className={cn(active && "ring-2")} onClick={() => setChosen({ resource: r, time })}>
                        {toPersianDigits(time)}
                      </Button>
                    );
                  })}
                </div>
              )}
            </div>
          ))
        }
      </RecordView>
      {chosen && (
        <CodeConfirmation<BookingReply>
          kind="book"
          t={t}
          names={[{ label: "نام و نام خانوادگی", value: name, onChange: setName }]}
          submitLabel={`ثبت نوبت ${toPersianDigits(chosen.time)} با ${isolatedText(chosen.resource.name)}`}
          body={() => ({ name: name.trim(), itemId, resourceId: chosen.resource.resourceId, start: businessInstant(day, chosen.time) })}
          reply={bookingReplySchema}
          onDone={setDone}
        />
      )}
    </div>
  );
}
