"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  PublicLink,
  DateInput,
  Field,
  Input,
  ListView,
  Money,
  NumberInput,
  PageHeader,
  Table,
  TableHead,
  Td,
  Textarea,
  useRegional,
  useBusyAction,
  useToast,
  type BadgeTone,
  lazyDialog,
  usePreloadWhenIdle,
  PageAction,
} from "@/frame/ui";
import { appointmentVocabulary, type AppointmentStatus } from "@/framework/engines";
import { bpToPercentText, dayInZone, joinParts, readPercent, readTypedNumber, serviceRialOrZero, toPersianDigits, type IsoDate } from "@/framework/value";
import { LazySettleAndPost as SettleAndPost } from "@/shared/settlement";
import { ItemPicker, type Item } from "@/shared/lookups";
import { publicPageUrl } from "@/archetypes/shared";
import type { EntityId } from "@/shared/vocabulary";
import {
  calendarColumns,
  defaultWorkHours,
  textToWeek,
  weekToText,
  type Appointment,
  type BookingResource,
} from "./model";
import {
  addBookableService,
  apptDayQuery,
  apptResourcesQuery,
  apptServicesQuery,
  moveAppointment,
  saveBookingResource,
  completeAppointmentSettlement,
} from "./queries";

// The dialogs come once the page is idle, or when first opened.
const BookingDialog = lazyDialog(() => import("./AppointmentDialogs").then((m) => m.BookingDialog));

const { APPOINTMENT_STATUS_LABEL } = appointmentVocabulary;
const STATUS_TONE: Record<AppointmentStatus, BadgeTone> = {
  booked: "blue",
  confirmed: "blue",
  arrived: "amber",
  done: "green",
  "no-show": "neutral",
  cancelled: "neutral",
};

const useServices = () =>
  useQuery(apptServicesQuery());

function AppointmentBox({ appt, onDone }: { appt: Appointment; onDone: (appt: Appointment) => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();

  const move = (to: AppointmentStatus) => {
    if (to === "done") return onDone(appt);
    return run(to, async () => {
      await moveAppointment(qc, appt.id, to);
      toast("ذخیره شد", "success");
    });
  };

  return (
    <div role="group" aria-label={`نوبت ${appt.customerName}`} className="rounded-lg border border-gray-200 p-2 text-sm dark:border-gray-700">
      <div className="flex flex-wrap items-center gap-2">
        <span>{toPersianDigits(`${appt.start}–${appt.end}`)}</span>
        <Badge tone={STATUS_TONE[appt.status] ?? "neutral"}>{APPOINTMENT_STATUS_LABEL[appt.status] ?? appt.status}</Badge>
        {appt.source === "online" && <Badge tone="blue">آنلاین</Badge>}
      </div>
      <div className="mt-1">{joinParts([appt.customerName, appt.service])}</div>
      {(appt.next ?? []).length > 0 && (
        <div className="mt-2 flex flex-wrap gap-1">
          {appt.next.map((to) => (
            <Button key={to} size="sm" variant="outline" loading={busy === to} onClick={() => void move(to)}>
              {APPOINTMENT_STATUS_LABEL[to] ?? to}
            </Button>
          ))}
        </div>
      )}
    </div>
  );
}

function DayCalendar({ day, onDay }: { day: IsoDate; onDay: (day: IsoDate) => void }) {
  const { timeZone } = useRegional();
  const [completing, setCompleting] = useState<Appointment | null>(null);
  const query = useQuery(apptDayQuery(day));
  const resources = query.data?.resources;
  const appointments = query.data?.appointments ?? [];

  return (
    <Card
      title="تقویم روز"
      actions={
        <div className="flex items-center gap-2">
          <DateInput aria-label="روز تقویم" value={day} onValueChange={(v) => v && onDay(v)} />
          <Button variant="outline" onClick={() => onDay(dayInZone(Date.now(), timeZone))}>
            امروز
          </Button>
        </div>
      }
    >
      <ListView
        query={query}
        items={resources}
        empty={{ title: "منبعی تعریف نشده", description: "پرسنل یا اتاق‌ها را در پایین صفحه تعریف کنید." }}
      >
        {(rows) => (
          <div
            className="grid gap-3"
            data-testid="calendar-grid"
            style={{ gridTemplateColumns: `repeat(${calendarColumns(rows.length)}, minmax(0, 1fr))` }}
          >
            {rows.map((r) => (
              <div key={String(r.id)} className="space-y-2">
                <div>
                  <div className="font-medium">{r.name}</div>
                  <div className="text-xs text-gray-600 dark:text-gray-400">
                    {r.hours?.length ? toPersianDigits(r.hours.join("، ")) : "تعطیل"}
                  </div>
                </div>
                {appointments
                  .filter((a) => String(a.resourceId) === String(r.id))
                  .map((a) => (
                    <AppointmentBox key={String(a.id)} appt={a} onDone={setCompleting} />
                  ))}
              </div>
            ))}
          </div>
        )}
      </ListView>
      {completing && (
        <SettleAndPost
          open
          onClose={() => setCompleting(null)}
          total={serviceRialOrZero(completing.price)}
          allowCredit={false}
          title={`تکمیل نوبت ${toPersianDigits(completing.number)}`}
          write={completeAppointmentSettlement(completing.id)}
          success="ذخیره شد"
        />
      )}
    </Card>
  );
}

function ServicesCard() {
  const { tenantId } = useSession();
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const services = useServices();
  const [item, setItem] = useState<Item | null>(null);
  const [duration, setDuration] = useState("30");
  const typed = readTypedNumber(duration);
  const minutes = typed.ok ? typed.value : null;
  const ready = item !== null && minutes !== null && minutes >= 5n;

  const add = () =>
    run("add", async () => {
      if (!item || minutes === null) return;
      await addBookableService(qc, { itemId: item.id, durationMin: Number(minutes), bufferMin: 0, online: true });
      toast("ذخیره شد", "success");
      setItem(null);
      setDuration("30");
    });

  return (
    <Card title="خدمات قابل رزرو">
      <div className="flex flex-wrap items-end gap-2">
        <Field label="خدمت" className="min-w-48 flex-1">
          <ItemPicker label="خدمت قابل رزرو" value={item} onChange={setItem} />
        </Field>
        <Field label="مدت (دقیقه)" className="w-28">
          <NumberInput aria-label="مدت خدمت" text={duration} onTextChange={setDuration} />
        </Field>
        <Button disabled={!ready} loading={busy === "add"} onClick={() => void add()}>
          افزودن
        </Button>
      </div>
      <div className="mt-3">
        <ListView query={services} items={services.data} empty={{ title: "خدمتی تعریف نشده" }}>
          {(rows) => (
            <Table>
              <TableHead columns={["خدمت", "مدت", "قیمت"]} />
              <tbody>
                {rows.map((s) => (
                  <tr key={String(s.itemId)}>
                    <Td>{s.name}</Td>
                    <Td>{`${toPersianDigits(s.durationMin)} دقیقه`}</Td>
                    <Td>
                      <Money value={s.price} />
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </div>
      {tenantId && (
        <p className="mt-3 text-sm">
          لینک رزرو آنلاین برای سایت و شبکه‌های اجتماعی: <PublicLink className="select-all" url={publicPageUrl("book", tenantId)} />
        </p>
      )}
    </Card>
  );
}

interface ResourceForm {
  id: EntityId | null;
  name: string;
  percent: string;
  week: string;
}

const newResource = (): ResourceForm => ({
  id: null,
  name: "",
  percent: "0",
  week: weekToText(defaultWorkHours()),
});

function ResourceCard() {
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const resources = useQuery(apptResourcesQuery());
  const [form, setForm] = useState<ResourceForm>(newResource);
  const share = readPercent(form.percent);
  const ready = form.name.trim() !== "" && share.ok;

  const save = () =>
    run("save", async () => {
      if (!ready || !share.ok) return;
      await saveBookingResource(qc, {
        ...(form.id !== null ? { id: form.id } : {}),
        name: form.name.trim(),
        workHours: textToWeek(form.week),
        commissionBp: share.bp,
      });
      toast("ذخیره شد", "success");
      setForm(newResource());
    });

  const edit = (r: BookingResource) => {
    setForm({
      id: r.id,
      name: r.name,
      percent: bpToPercentText(r.commissionBp ?? 0) || "0",
      week: weekToText(r.workHours ?? {}),
    });
  };

  return (
    <Card title={form.id !== null ? "ویرایش منبع" : "پرسنل / منبع جدید"}>
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="نام">
          <Input aria-label="نام منبع" value={form.name} onChange={(e) => setForm((f) => ({ ...f, name: e.target.value }))} />
        </Field>
        <Field label="پورسانت (٪)">
          <NumberInput
            aria-label="پورسانت منبع"
            rule="ratio"
            text={form.percent}
            onTextChange={(percent) => setForm((f) => ({ ...f, percent }))}
          />
        </Field>
        <Field label="ساعت کاری" hint="هر روز یک خط، مثل «شنبه: 09:00-13:00، 16:00-21:00»" className="md:col-span-2">
          <Textarea
            aria-label="ساعت کاری"
            dir="rtl"
            rows={7}
            value={form.week}
            onChange={(e) => setForm((f) => ({ ...f, week: e.target.value }))}
          />
        </Field>
      </div>
      <Button className="mt-3" disabled={!ready} loading={busy === "save"} onClick={() => void save()}>
        ذخیره
      </Button>
      <div className="mt-3">
        <ListView query={resources} items={resources.data} empty={{ title: "منبعی تعریف نشده" }}>
          {(rows) => (
            <ul className="flex flex-wrap gap-2 text-sm">
              {rows.map((r) => (
                <li key={String(r.id)}>
                  <button type="button" className="text-[var(--kelvaro-primary-text)] underline" onClick={() => edit(r)}>
                    {r.name}
                  </button>
                </li>
              ))}
            </ul>
          )}
        </ListView>
      </div>
    </Card>
  );
}

export function AppointmentsPage() {
  const { can } = useSession();
  const services = useServices();
  const { timeZone } = useRegional();
  // Until a day is chosen, today at the business (its settings may arrive after the first draw).
  const [chosenDay, setDay] = useState<IsoDate | null>(null);
  const day = chosenDay ?? dayInZone(Date.now(), timeZone);
  const [booking, setBooking] = useState(0);
  usePreloadWhenIdle(BookingDialog, SettleAndPost);

  return (
    <div className="space-y-4">
      <PageHeader
        title="نوبت‌دهی"
        description="تقویم روزانه پرسنل و منابع، رزرو حضوری و آنلاین با پیامک تأیید و یادآور"
        actions={
          <PageAction disabled={!services.data?.length} onClick={() => setBooking((n) => n + 1)}>
            نوبت جدید
          </PageAction>
        }
      />
      <DayCalendar day={day} onDay={setDay} />
      {can("settings.manage") && (
        <div className="grid gap-4 lg:grid-cols-2">
          <ServicesCard />
          <ResourceCard />
        </div>
      )}
      {booking > 0 && services.data && (
        <BookingDialog key={booking} services={services.data} day={day} onClose={() => setBooking(0)} />
      )}
    </div>
  );
}
