"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import {
  Button,
  Check,
  Field,
  FormDialog,
  Input,
  ListView,
  Table,
  TableHead,
  Td,
  Money,
  todayIso,
  useFormState,
  useToast,
  QueryError,
} from "@/frame/ui";
import { fieldSalesVocabulary } from "@/framework/engines";
import { toPersianDigits, toggleInList } from "@/framework/value";
import { PersonPicker, type Person } from "@/shared/lookups";
import {
  addStop,
  moveStop,
  type BusinessMember,
  type RouteStop,
  type VisitRoute,
} from "./model";
import { businessMembersQuery, deliverableQuery, loadTrip, saveRoute } from "./queries";
import type { EntityId } from "@/shared/vocabulary";

const { WEEKDAY_NAMES } = fieldSalesVocabulary;

const memberName = (m: BusinessMember) => m.user.fullName?.trim() || m.user.mobile || "";

export function RouteDialog({ route, onClose }: { route: VisitRoute | null; onClose: () => void }) {
  const qc = useQueryClient();
  const members = useQuery(businessMembersQuery());
  const form = useFormState({ name: route?.name ?? "", visitorId: route?.visitorUserId ? String(route.visitorUserId) : "" });
  const { name, visitorId } = form.values;
  const [weekdays, setWeekdays] = useState<number[]>(route ? [...route.weekdays] : [0]);
  const [stops, setStops] = useState<RouteStop[]>(route ? [...route.stops] : []);
  const [picked, setPicked] = useState<Person | null>(null);
  const active = (members.data ?? []).filter((m) => m.isActive);
  // The route's own visitor stays a choice while the members are loading, failed or no longer list them:
  // a stored visitor is never sent as "none" because a list did not read.
  const stored = route?.visitorUserId ? String(route.visitorUserId) : null;
  const keepStored = stored !== null && !active.some((m) => String(m.user.id) === stored);
  const ready = name.trim() !== "" && weekdays.length > 0;

  const save = async () => {
    if (!ready) return false;
    const visitor = active.find((m) => String(m.user.id) === visitorId);
    await saveRoute(qc, {
      ...(route ? { id: route.id } : {}),
      name: name.trim(),
      weekdays,
      visitorUserId: visitor ? visitor.user.id : keepStored && visitorId === stored ? route!.visitorUserId : null,
      personIds: stops.map((s) => s.personId),
    });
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
      form={form}
      columns={2}
      fields={[
        { kind: "text", name: "name", label: "نام مسیر" },
        {
          kind: "select",
          name: "visitorId",
          label: "ویزیتور",
          placeholder: "—",
          options: [
            ...(keepStored ? [{ value: stored, label: route?.visitor || stored }] : []),
            ...active.map((m) => ({ value: String(m.user.id), label: memberName(m) })),
          ],
        },
      ]}
    >
      <QueryError query={members} />
      <fieldset className="flex flex-wrap gap-3 text-sm">
        <legend className="mb-1 font-medium">روزهای ویزیت</legend>
        {WEEKDAY_NAMES.map((day, i) => (
          <Check key={day} className="flex items-center gap-1" label={day} checked={weekdays.includes(i)} onChange={() => setWeekdays((w) => toggleInList(w, i))} />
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
  const form = useFormState({ driverName: "", vehicle: "" });
  const { driverName, vehicle } = form.values;
  const [ticked, setTicked] = useState<string[]>([]);
  const invoices = useQuery(deliverableQuery());
  const chosen = (invoices.data ?? []).filter((i) => ticked.includes(String(i.id)));

  const load = async () => {
    if (chosen.length === 0) return false;
    const answer = await loadTrip(qc, { date: todayIso(), driverName: driverName.trim(), vehicle: vehicle.trim(), invoiceIds: chosen.map((i) => i.id) });
    toast(`سرویس ${toPersianDigits(answer.number)} بارگیری شد`, "success");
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
      form={form}
      columns={2}
      fields={[
        {
          kind: "custom",
          key: "driverName",
          render: ({ values, set }) => (
            <Field label="موزع">
              <Input aria-label="نام موزع" value={values.driverName} onChange={(e) => set("driverName", e.target.value)} />
            </Field>
          ),
        },
        { kind: "text", name: "vehicle", label: "خودرو" },
      ]}
    >
      <ListView query={invoices} items={invoices.data} empty={{ title: "فاکتور تحویل‌نشده‌ای نیست" }}>
        {(rows) => (
          <Table>
            <TableHead columns={["", "فاکتور", "مشتری", "مانده"]} />
            <tbody>
              {rows.map((i) => (
                <tr key={String(i.id)}>
                  <Td>
                    <Check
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
