"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import { Button, Card, Field, FormDialog, Input, ListView, Select, Table, Td, Th } from "@/frame/ui";
import { fieldSalesVocabulary } from "@/framework/engines";
import { joinParts, toPersianDigits, toggleInList } from "@/framework/value";
import { PersonPicker, type Person } from "@/shared/lookups";
import {
  BUSINESS_MEMBERS_KEY,
  FIELD_ROUTES_KEY,
  addStop,
  moveStop,
  type BusinessMember,
  type RouteStop,
  type VisitRoute,
} from "./model";
import { businessMembersQuery, fieldRoutesQuery } from "./queries";

const { WEEKDAY_NAMES } = fieldSalesVocabulary;

const memberName = (m: BusinessMember) => m.user.fullName?.trim() || m.user.mobile || "";

function RouteDialog({ route, onClose }: { route: VisitRoute | null; onClose: () => void }) {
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

/** The weekly visit routes, and their editor for those who manage persons. */
export function RoutesCard() {
  const { can } = useSession();
  const manage = can("persons.manage");
  const [editing, setEditing] = useState<{ route: VisitRoute | null } | null>(null);
  const routes = useQuery(fieldRoutesQuery());

  return (
    <Card title="مسیرهای ویزیت" actions={manage ? <Button onClick={() => setEditing({ route: null })}>مسیر جدید</Button> : null}>
      <ListView
        query={routes}
        items={routes.data}
        empty={{ title: "مسیری تعریف نشده", description: "مشتریان هر مسیر و روزهای ویزیت را مشخص کنید." }}
      >
        {(rows) => (
          <Table>
            <thead>
              <tr>
                <Th>مسیر</Th>
                <Th>روزها</Th>
                <Th>ویزیتور</Th>
                <Th>مشتریان</Th>
                {manage && <Th>ویرایش</Th>}
              </tr>
            </thead>
            <tbody>
              {rows.map((r) => (
                <tr key={String(r.id)}>
                  <Td>{r.name}</Td>
                  <Td>{joinParts(r.weekdays.map((d) => WEEKDAY_NAMES[d]))}</Td>
                  <Td>{r.visitor || "—"}</Td>
                  <Td>
                    {`${toPersianDigits(r.stops.length)} مشتری (${toPersianDigits(r.stops.filter((s) => s.geo).length)} با موقعیت)`}
                  </Td>
                  {manage && (
                    <Td>
                      <Button size="sm" variant="outline" aria-label={`ویرایش ${r.name}`} onClick={() => setEditing({ route: r })}>
                        ویرایش
                      </Button>
                    </Td>
                  )}
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
      {editing && <RouteDialog route={editing.route} onClose={() => setEditing(null)} />}
    </Card>
  );
}
