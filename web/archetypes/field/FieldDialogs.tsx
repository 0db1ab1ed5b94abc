"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import {
  Button,
  Field,
  FormDialog,
  Input,
  ListView,
  Select,
  Table,
  Td,
  Th,
  Money,
  todayIso,
  useToast,
  QueryError,
} from "@/frame/ui";
import { fieldSalesVocabulary } from "@/framework/engines";
import { toPersianDigits, toggleInList } from "@/framework/value";
import { PersonPicker, type Person } from "@/shared/lookups";
import {
  FIELD_ROUTES_KEY,
  addStop,
  moveStop,
  type BusinessMember,
  type RouteStop,
  type VisitRoute,
  TRIP_WRITE_KEYS,
} from "./model";
import { businessMembersQuery, deliverableQuery } from "./queries";
import type { EntityId } from "@/shared/vocabulary";

const { WEEKDAY_NAMES } = fieldSalesVocabulary;

const memberName = (m: BusinessMember) => m.user.fullName?.trim() || m.user.mobile || "";

export function RouteDialog({ route, onClose }: { route: VisitRoute | null; onClose: () => void }) {
  const qc = useQueryClient();
  const members = useQuery(businessMembersQuery());
  const [name, setName] = useState(route?.name ?? "");
  const [visitorId, setVisitorId] = useState(route?.visitorUserId ? String(route.visitorUserId) : "");
  const [weekdays, setWeekdays] = useState<number[]>(route ? [...route.weekdays] : [0]);
  const [stops, setStops] = useState<RouteStop[]>(route ? [...route.stops] : []);
  const [picked, setPicked] = useState<Person | null>(null);
  const active = (members.data ?? []).filter((m) => m.isActive);
  const ready = name.trim() !== "" && weekdays.length > 0;

  const save = async () => {
    if (!ready) return false;
    const visitor = active.find((m) => String(m.user.id) === visitorId);
    await apiRequest("/x/field/routes", {
      method: "POST",
      body: {
        ...(route ? { id: route.id } : {}),
        name: name.trim(),
        weekdays,
        visitorUserId: visitor ? visitor.user.id : null,
        personIds: stops.map((s) => s.personId),
      },
    });
    await invalidateAfterWrite(qc, FIELD_ROUTES_KEY);
  };

  const add = () => {
    if (!picked) return;
    setStops((s) => addStop(s, { personId: picked.id, name: picked.displayName, geo: null }));
    setPicked(null);
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title={route ? `ویرایش ${route.name}` : "مسیر جدید"}
      submitLabel="ذخیره مسیر"
      submitDisabled={!ready}
      missing={[name.trim() === "" && "نام مسیر", weekdays.length === 0 && "روزهای ویزیت"]}
      successMessage="مسیر ذخیره شد"
      onSubmit={save}
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="نام مسیر">
          <Input aria-label="نام مسیر" value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        <Field label="ویزیتور">
          <Select aria-label="ویزیتور" value={visitorId} onChange={(e) => setVisitorId(e.target.value)}>
            <option value="">—</option>
            {active.map((m) => (
              <option key={String(m.user.id)} value={String(m.user.id)}>
                {memberName(m)}
              </option>
            ))}
          </Select>
        </Field>
      </div>
      <QueryError query={members} />
      <fieldset className="flex flex-wrap gap-3 text-sm">
        <legend className="mb-1 font-medium">روزهای ویزیت</legend>
        {WEEKDAY_NAMES.map((day, i) => (
          <label key={day} className="flex items-center gap-1">
            <input type="checkbox" checked={weekdays.includes(i)} onChange={() => setWeekdays((w) => toggleInList(w, i))} />
            {day}
          </label>
        ))}
      </fieldset>
      <div className="flex items-end gap-2">
        <div className="flex-1">
          <PersonPicker label="مشتری مسیر" value={picked} onChange={setPicked} />
        </div>
        <Button variant="outline" disabled={!picked} onClick={add}>
          افزودن مشتری
        </Button>
      </div>
      {stops.length > 0 && (
        <ol className="space-y-1 text-sm" aria-label="مشتریان مسیر">
          {stops.map((s, i) => (
            <li key={String(s.personId)} className="flex items-center gap-2">
              <span className="w-6 text-center">{toPersianDigits(i + 1)}</span>
              <span className="flex-1">{s.name}</span>
              <Button size="sm" variant="ghost" aria-label="بالا" disabled={i === 0} onClick={() => setStops((x) => moveStop(x, i, -1))}>
                ▲
              </Button>
              <Button
                size="sm"
                variant="ghost"
                aria-label="پایین"
                disabled={i === stops.length - 1}
                onClick={() => setStops((x) => moveStop(x, i, 1))}
              >
                ▼
              </Button>
              <Button size="sm" variant="outline" onClick={() => setStops((x) => x.filter((_, j) => j !== i))}>
                حذف
              </Button>
            </li>
          ))}
        </ol>
      )}
      <p className="text-xs text-gray-500 dark:text-gray-400">
        موقعیت مغازه در اولین ویزیت از گوشی ویزیتور ثبت می‌شود؛ ترتیب ویزیت روزانه بر اساس نزدیکی پیشنهاد می‌شود.
      </p>
    </FormDialog>
  );
}

export function NewTripDialog({ onClose, onMade }: { onClose: () => void; onMade: (id: EntityId) => void }) {
  const toast = useToast();
  const qc = useQueryClient();
  const [driverName, setDriverName] = useState("");
  const [vehicle, setVehicle] = useState("");
  const [ticked, setTicked] = useState<string[]>([]);
  const invoices = useQuery(deliverableQuery());
  const chosen = (invoices.data ?? []).filter((i) => ticked.includes(String(i.id)));

  const load = async () => {
    if (chosen.length === 0) return false;
    const answer = await apiRequest<{ id: EntityId; number: string }>("/x/field/trips", {
      method: "POST",
      body: { date: todayIso(), driverName: driverName.trim(), vehicle: vehicle.trim(), invoiceIds: chosen.map((i) => i.id) },
    });
    toast(`سرویس ${toPersianDigits(answer.number)} بارگیری شد`, "success");
    await invalidateAfterWrite(qc, ...TRIP_WRITE_KEYS);
    onMade(answer.id);
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title="سرویس توزیع جدید"
      submitLabel={`بارگیری ${toPersianDigits(chosen.length)} فاکتور`}
      submitDisabled={chosen.length === 0}
      submitDisabledReason="فاکتورهای این سرویس را علامت بزنید"
      successMessage={null}
      onSubmit={load}
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="موزع">
          <Input aria-label="نام موزع" value={driverName} onChange={(e) => setDriverName(e.target.value)} />
        </Field>
        <Field label="خودرو">
          <Input aria-label="خودرو" value={vehicle} onChange={(e) => setVehicle(e.target.value)} />
        </Field>
      </div>
      <ListView query={invoices} items={invoices.data} empty={{ title: "فاکتور تحویل‌نشده‌ای نیست" }}>
        {(rows) => (
          <Table>
            <thead>
              <tr>
                <Th />
                <Th>فاکتور</Th>
                <Th>مشتری</Th>
                <Th>مانده</Th>
              </tr>
            </thead>
            <tbody>
              {rows.map((i) => (
                <tr key={String(i.id)}>
                  <Td>
                    <input
                      type="checkbox"
                      aria-label={`فاکتور ${toPersianDigits(i.number)}`}
                      checked={ticked.includes(String(i.id))}
                      onChange={() =>
                        setTicked((t) => (t.includes(String(i.id)) ? t.filter((x) => x !== String(i.id)) : [...t, String(i.id)]))
                      }
                    />
                  </Td>
                  <Td>{toPersianDigits(i.number)}</Td>
                  <Td>
                    {i.customer}
                    {!i.hasGeo && " (بی‌موقعیت)"}
                  </Td>
                  <Td>
                    <Money value={i.due} />
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
      <p className="text-xs text-gray-500 dark:text-gray-400">ترتیب توقف‌ها بر اساس نزدیکی مشتریان پیشنهاد می‌شود.</p>
    </FormDialog>
  );
}
