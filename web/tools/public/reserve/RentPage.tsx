"use client";

import { useState } from "react";
import { z } from "zod";
import { instantText, numberOrText, rialText } from "@/frame/api/answerShapes";
import { useQuery } from "@tanstack/react-query";
import { formatJalali, toPersianDigits, zoneClockDate } from "@/framework/value";
import { rentalEngine } from "@/framework/engines";
import { RATE_LABEL } from "@/framework/engines/rental";
import { DateInput, ErrorState, Field, Input, LoadingState, Money, cn, Outside } from "@/frame/ui";
import { PublicPage, PublicQuery, PublicShell, useLinkParams } from "@/tools/public";
import { CodeConfirmation, ConfirmationCard } from "./CodeConfirmation";
import { rentAvailabilityQuery, rentInfoQuery, type RentInfo } from "./queries";
import { GUESTS_REFUSED, businessToday, readGuests, rentalPeriod, shiftDay } from "./dates";

/** The reservation's answer. */
const rentReplySchema = z.object({ number: numberOrText, startsAt: instantText, endsAt: instantText, amount: rialText });
type RentReply = z.infer<typeof rentReplySchema>;

/** /rent?t=<business>: a room, unit or item reserved for a period with a texted code. */
export function RentPage() {
  return (
    <PublicPage>
      <Rent />
    </PublicPage>
  );
}

function Rent() {
  const t = useLinkParams()("t");
  return (
    <PublicShell>
      <PublicQuery
        ready={t !== ""}
        missingText="لینک رزرو ناقص است"
        inactiveText="رزرو آنلاین فعال نیست"
        query={rentInfoQuery(t)}
      >
        {(info) => <RentForm t={t} info={info} />}
      </PublicQuery>
    </PublicShell>
  );
}

/** The preview of a unit's price for the period, or null when the engine refuses the period. */
export function previewCharge(unit: RentInfo["units"][number], start: string, end: string) {
  try {
    return rentalEngine.charge(start, end, unit.rateUnit, BigInt(unit.rate || "0"), unit.weekendRate ? BigInt(unit.weekendRate) : null);
  } catch {
    return null;
  }
}

function RentForm({ t, info }: { t: string; info: RentInfo }) {
  const today = businessToday();
  const [from, setFrom] = useState(() => shiftDay(today, 1));
  const [to, setTo] = useState(() => shiftDay(today, 2));
  const [guestsText, setGuestsText] = useState("1");
  const [unitId, setUnitId] = useState("");
  const [name, setName] = useState("");
  const [done, setDone] = useState<RentReply | null>(null);
  const { start, end } = rentalPeriod(from, to);
  const valid = new Date(end) > new Date(start);
  const guests = readGuests(guestsText);

  const availability = useQuery({
    ...rentAvailabilityQuery(t, start, end),
    enabled: valid,
  });
  const busy = new Set((availability.data ?? []).filter((a) => a.busy.length > 0).map((a) => a.id));

  if (done) {
    return (
      <ConfirmationCard title="رزرو شما ثبت شد ✅">
        <p>شماره رزرو: {toPersianDigits(done.number)}</p>
        <p>
          {formatJalali(zoneClockDate(done.startsAt), "EEEE d MMMM")} تا {formatJalali(zoneClockDate(done.endsAt), "EEEE d MMMM")}
        </p>
        <p>
          مبلغ: <Money value={done.amount} />
        </p>
        <p>پیامک تأیید برایتان ارسال شد.</p>
      </ConfirmationCard>
    );
  }
  const changeDates = (set: (v: string) => void) => (v: string | null) => {
    if (v) set(v);
    setUnitId("");
  };
  return (
    <div className="space-y-4 rounded-xl bg-white p-6 shadow dark:bg-gray-900">
      <h1 className="text-xl font-bold">
        رزرو آنلاین — <Outside>{info.name}</Outside>
      </h1>
      <div className="grid grid-cols-3 gap-2">
        <Field label="ورود / شروع">
          <DateInput value={from} onValueChange={changeDates(setFrom)} />
        </Field>
        <Field label="خروج / پایان">
          <DateInput value={to} onValueChange={changeDates(setTo)} />
        </Field>
        <Field label="نفرات" error={guests === null ? GUESTS_REFUSED : undefined}>
          <Input value={guestsText} inputMode="numeric" dir="ltr" onChange={(e) => setGuestsText(e.target.value)} />
        </Field>
      </div>
      {/* The units come with the page and are drawn whether or not their availability is asked (it only marks the taken ones): no read for RecordView to draw. */}
      {valid && availability.isPending ? (
        <LoadingState />
      ) : valid && availability.isError ? (
        <ErrorState error={availability.error} onRetry={() => void availability.refetch()} />
      ) : (
        <div role="radiogroup" aria-label="واحدها" className="space-y-2">
          {info.units.map((unit) => {
            const price = valid ? previewCharge(unit, start, end) : null;
            const free = valid && !busy.has(unit.id);
            const fits = guests !== null && (unit.capacity === null || unit.capacity === undefined || guests <= unit.capacity);
            const choosable = free && price !== null && fits;
            return (
              <label key={unit.id} className={cn("flex gap-2 rounded-lg border p-3", !choosable && "opacity-50", unitId === unit.id && "border-primary")}>
                <input type="radio" name="unit" value={unit.id} disabled={!choosable} checked={unitId === unit.id} onChange={() => setUnitId(unit.id)} aria-label={unit.name} />
                <span>
                  <Outside className="font-semibold">{unit.name}</Outside>
                  {valid && !free && " (رزرو شده)"}
                  {unit.capacity ? `، تا ${toPersianDigits(unit.capacity)} نفر` : ""}
                  <span className="block text-sm">
                    {price ? (
                      <>
                        {toPersianDigits(price.units)} {RATE_LABEL[unit.rateUnit]}: <Money value={price.amount} />
                      </>
                    ) : (
                      "بازه نامعتبر"
                    )}
                  </span>
                  {unit.description && <span className="block whitespace-pre-line text-sm text-gray-500 dark:text-gray-400">{unit.description}</span>}
                </span>
              </label>
            );
          })}
        </div>
      )}
      {unitId !== "" && (
        <CodeConfirmation<RentReply>
          kind="rent"
          t={t}
          ready={guests !== null}
          names={[{ label: "نام و نام خانوادگی", value: name, onChange: setName }]}
          submitLabel="ثبت رزرو"
          body={() => ({ name: name.trim(), unitId, guests: guests ?? 1, start, end })}
          reply={rentReplySchema}
          onDone={setDone}
        />
      )}
    </div>
  );
}
