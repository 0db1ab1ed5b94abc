"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  DateInput,
  Field,
  Input,
  ListView,
  Money,
  MoneyInput,
  NumberInput,
  PageHeader,
  Select,
  StatusFilter,
  Table,
  Td,
  Th,
  addDaysAtNoon,
  cn,
  localMidnightRange,
  localNoonTimestamp,
  localTimeTimestamp,
  todayIso,
  useBusyAction,
  useToast,
  type BadgeTone,
  TimeInput,
  lazyDialog,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { rentalEngine, type RateUnit, type RentalStatus } from "@/framework/engines";
import { formatJalali, toPersianDigits, type IsoDate, type TypedNumber } from "@/framework/value";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { confirmed, publicPageUrl } from "@/archetypes/shared";
import {
  RENTAL_WRITE_KEYS,
  UNIT_KIND_LABEL,
  UNIT_WRITE_KEYS,
  amountOf,
  localDayOf,
  occupantOf,
  previewCharge,
  type Rental,
  type RentalUnit,
  type UnitKind,
} from "./model";
import { rentalCalendarQuery, rentalUnitsQuery, rentalsQuery } from "./queries";

const DAYS_SHOWN = 14;

const STATUS_MAP = Object.fromEntries(
  rentalEngine.RENTAL_STATUSES.map((s) => [s, { label: rentalEngine.RENTAL_LABEL[s] }]),
) as Record<RentalStatus, { label: string }>;

const STATUS_TONE: Partial<Record<RentalStatus, BadgeTone>> = { reserved: "blue", active: "green", "no-show": "amber" };

/** The day the reservation form starts from, and the one it ends on. */
interface Booking {
  unitId: string | null;
  startDay: IsoDate | null;
  endDay: IsoDate | null;
}

function CalendarCard({ units, onPick }: { units: RentalUnit[]; onPick: (unitId: string, day: IsoDate) => void }) {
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
            <div className="overflow-x-auto">
              <table className="w-full border-separate border-spacing-1 text-xs" data-testid="occupancy">
                <thead>
                  <tr>
                    <th className="sticky start-0 bg-white dark:bg-gray-900" />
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
            </div>
          )}
        </ListView>
      )}
      <p className="mt-2 text-xs text-gray-600 dark:text-gray-400">
        آبی: رزرو، سبز: تحویل‌شده/در حال اقامت، خانه خالی را بزنید تا فرم رزرو پر شود.
      </p>
    </Card>
  );
}

const unitLabel = (u: RentalUnit) => `${u.name} (${UNIT_KIND_LABEL[u.kind] ?? u.kind})`;

function ReserveCard({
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
      const body: Record<string, unknown> = {
        unitId: unit.id,
        start: localTimeTimestamp(booking.startDay, startTime),
        end: localTimeTimestamp(booking.endDay, endTime),
        personId: person?.id ?? null,
      };
      if (!person && name.trim()) body.customerName = name.trim();
      if (!person && mobile.trim()) body.mobile = mobile.trim();
      body.guests = guests.reading.value === null ? 1 : Number(guests.reading.value);
      const { number } = await apiRequest<{ number: string }>("/x/rentals", { method: "POST", body });
      toast(`رزرو ${toPersianDigits(number)} ثبت شد`, "success");
      setPerson(null);
      setName("");
      setMobile("");
      await invalidateAfterWrite(qc, ...RENTAL_WRITE_KEYS);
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
          <Code>{publicPageUrl("rent", tenantId)}</Code>
        </p>
      )}
    </Card>
  );
}

// Hand-over and return open on a click: their code comes once the page is idle, or when first opened.
const HandOver = lazyDialog(() => import("./RentalFlows").then((m) => m.HandOver));
const ReturnFlow = lazyDialog(() => import("./RentalFlows").then((m) => m.ReturnFlow));

function RentalsCard({ units }: { units: RentalUnit[] }) {
  const { can } = useSession();
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const [status, setStatus] = useState<string>("reserved");
  const [handing, setHanding] = useState<Rental | null>(null);
  const [returning, setReturning] = useState<Rental | null>(null);
  const list = useQuery(rentalsQuery(status));
  const unitOf = (r: Rental) => units.find((u) => String(u.id) === String(r.unitId));
  usePreloadWhenIdle(HandOver, ReturnFlow);

  const cancel = (r: Rental, noShow: boolean) => {
    if (!noShow && !confirmed("رزرو لغو شود؟")) return;
    return run(`cancel-${r.id}`, async () => {
      await apiRequest(`/x/rentals/${r.id}/cancel`, {
        method: "POST",
        body: noShow ? { noShow: true, reason: "عدم مراجعه" } : { noShow: false, reason: "لغو توسط مشتری" },
      });
      toast("ذخیره شد", "success");
      await invalidateAfterWrite(qc, ...RENTAL_WRITE_KEYS);
    });
  };

  const span = (r: Rental) => `${formatJalali(r.startsAt, "d MMM HH:mm")} تا ${formatJalali(r.endsAt, "d MMM HH:mm")}`;

  return (
    <Card
      title="رزروها و اجاره‌ها"
      actions={<StatusFilter label="وضعیت رزرو" map={STATUS_MAP} value={status} onChange={setStatus} />}
    >
      <ListView query={list} items={list.data} empty={{ title: "موردی نیست" }}>
        {(rows) => (
          <Table>
            <thead>
              <tr>
                <Th>شماره</Th>
                <Th>واحد</Th>
                <Th>مشتری</Th>
                <Th>بازه</Th>
                <Th>مبلغ</Th>
                <Th>وضعیت</Th>
                <Th />
              </tr>
            </thead>
            <tbody>
              {rows.map((r) => (
                <tr key={String(r.id)}>
                  <Td>
                    {toPersianDigits(r.number)}
                    {r.source === "online" && (
                      <span className="ms-1">
                        <Badge tone="blue">آنلاین</Badge>
                      </span>
                    )}
                  </Td>
                  <Td>{r.unit}</Td>
                  <Td>{r.customerName}</Td>
                  <Td>{span(r)}</Td>
                  <Td>
                    <Money value={r.amount} />
                  </Td>
                  <Td>
                    <Badge tone={STATUS_TONE[r.status] ?? "neutral"}>{STATUS_MAP[r.status]?.label ?? r.status}</Badge>
                  </Td>
                  <Td>
                    <span className="flex gap-1">
                      {r.status === "reserved" && (
                        <>
                          <Button size="sm" onClick={() => setHanding(r)}>
                            تحویل
                          </Button>
                          {can("sales.void") && (
                            <>
                              <Button
                                size="sm"
                                variant="outline"
                                loading={busy === `cancel-${r.id}`}
                                onClick={() => void cancel(r, false)}
                              >
                                لغو
                              </Button>
                              <Button size="sm" variant="outline" onClick={() => void cancel(r, true)}>
                                عدم مراجعه
                              </Button>
                            </>
                          )}
                        </>
                      )}
                      {r.status === "active" && (
                        <Button size="sm" onClick={() => setReturning(r)}>
                          بازگشت
                        </Button>
                      )}
                    </span>
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
      {handing && <HandOver rental={handing} unit={unitOf(handing)} onClose={() => setHanding(null)} />}
      {returning && <ReturnFlow rental={returning} unit={unitOf(returning)} onClose={() => setReturning(null)} />}
    </Card>
  );
}

const NO_NUMBER: TypedNumber = { ok: true, value: null, text: "" };

function UnitCard() {
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const [name, setName] = useState("");
  const [kind, setKind] = useState<UnitKind>("room");
  const [item, setItem] = useState<Item | null>(null);
  const [rateUnit, setRateUnit] = useState<RateUnit>("night");
  const [rate, setRate] = useState<bigint | null>(null);
  const [weekendRate, setWeekendRate] = useState<bigint | null>(null);
  const [penaltyRate, setPenaltyRate] = useState<bigint | null>(null);
  const [deposit, setDeposit] = useState<bigint | null>(null);
  const [capacity, setCapacity] = useState<{ text: string; reading: TypedNumber }>({ text: "", reading: NO_NUMBER });
  const [online, setOnline] = useState(true);
  const ready = name.trim() !== "" && !!item && rate !== null && rate > 0n && capacity.reading.ok;

  const save = () =>
    run("unit", async () => {
      if (!item || rate === null || !capacity.reading.ok) return;
      await apiRequest("/x/rentals/units", {
        method: "POST",
        body: {
          name: name.trim(),
          kind,
          itemId: item.id,
          rateUnit,
          rate: rate.toString(),
          weekendRate: rateUnit === "night" && weekendRate !== null ? weekendRate.toString() : null,
          penaltyRate: (penaltyRate ?? 0n).toString(),
          deposit: (deposit ?? 0n).toString(),
          capacity: capacity.reading.value === null ? null : Number(capacity.reading.value),
          online,
        },
      });
      toast("واحد ذخیره شد", "success");
      setName("");
      setKind("room");
      setItem(null);
      setRateUnit("night");
      setRate(null);
      setWeekendRate(null);
      setPenaltyRate(null);
      setDeposit(null);
      setCapacity({ text: "", reading: NO_NUMBER });
      setOnline(true);
      await invalidateAfterWrite(qc, ...UNIT_WRITE_KEYS);
    });

  return (
    <Card title="واحد جدید (اتاق، خودرو، تجهیزات، سالن)">
      <div className="grid gap-3 md:grid-cols-3">
        <Field label="نام">
          <Input aria-label="نام واحد" value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        <Field label="نوع">
          <Select aria-label="نوع واحد" value={kind} onChange={(e) => setKind(e.target.value as UnitKind)}>
            {(Object.keys(UNIT_KIND_LABEL) as UnitKind[]).map((k) => (
              <option key={k} value={k}>
                {UNIT_KIND_LABEL[k]}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="خدمت فاکتور">
          <ItemPicker label="خدمت واحد" value={item} onChange={setItem} />
        </Field>
        <Field label="واحد نرخ">
          <Select aria-label="واحد نرخ" value={rateUnit} onChange={(e) => setRateUnit(e.target.value as RateUnit)}>
            {rentalEngine.RATE_UNITS.map((u) => (
              <option key={u} value={u}>
                {rentalEngine.RATE_LABEL[u]}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="نرخ">
          <MoneyInput aria-label="نرخ" value={rate} onValueChange={setRate} />
        </Field>
        {rateUnit === "night" && (
          <Field label="نرخ آخر هفته">
            <MoneyInput aria-label="نرخ آخر هفته" value={weekendRate} onValueChange={setWeekendRate} />
          </Field>
        )}
        <Field label="جریمه هر واحد تأخیر">
          <MoneyInput aria-label="نرخ جریمه" value={penaltyRate} onValueChange={setPenaltyRate} />
        </Field>
        <Field label="ودیعه">
          <MoneyInput aria-label="ودیعه" value={deposit} onValueChange={setDeposit} />
        </Field>
        <Field label="ظرفیت (نفر)">
          <NumberInput aria-label="ظرفیت" text={capacity.text} onTextChange={(text, reading) => setCapacity({ text, reading })} />
        </Field>
      </div>
      <label className="mt-3 flex items-center gap-2 text-sm">
        <input type="checkbox" checked={online} onChange={(e) => setOnline(e.target.checked)} />
        قابل رزرو آنلاین
      </label>
      <Button className="mt-3" disabled={!ready} loading={busy === "unit"} onClick={() => void save()}>
        ذخیره واحد
      </Button>
    </Card>
  );
}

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
