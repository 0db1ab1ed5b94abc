"use client";

import { useState } from "react";
import { Plus, Trash2 } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { errorText } from "@/frame/api";
import { Button, Field, Input, MoneyInput, NumberInput, SettingsDialog, useFormState } from "@/frame/ui";
import { formatMoney, readCount, toPersianDigits, typedNumberOr, type IsoDate } from "@/framework/value";
import { SettleFormDialog } from "@/shared/settlement";
import { personField, type Person } from "@/shared/lookups";
import {
  SHIFTS,
  SHIFT_LABEL,
  oneJalaliMonthOn,
  type HallSettings,
  type HallQuote,
  type HallShift,
} from "./model";
import { hallQuoteQuery, hallSettingsQuery, loadHallSettings, saveHallSettings, bookingSettlement } from "./queries";

export interface ServiceRow {
  key: number;
  name: string;
  price: bigint | null;
}

export function BookingDialog({ settings, onClose }: { settings: HallSettings; onClose: () => void }) {
  const form = useFormState(() => ({
    person: null as Person | null,
    hall: settings.halls[0]?.name ?? "",
    date: null as IsoDate | null,
    shift: "dinner" as HallShift,
    title: "",
    guests: "",
    packageName: settings.packages[0]?.name ?? "",
    count: "0",
  }));
  const { person, hall, date, shift, title, guests: guestsText, packageName, count: countText } = form.values;
  const [services, setServices] = useState<ServiceRow[]>([]);
  const [asked, setAsked] = useState<string | null>(null);

  const guests = typedNumberOr(guestsText, "count", 0) ?? 0;
  const count = readCount(countText, { min: 0, empty: 0 });
  const request = {
    personId: person?.id ?? null,
    hall,
    date,
    shift,
    title: title.trim(),
    guests: Number(guests),
    packageName,
    services: services.filter((s) => s.name.trim() !== "" && s.price !== null).map((s) => ({ name: s.name.trim(), price: String(s.price) })),
  };
  // The quote belongs to the request it was asked for: any change of the request drops it.
  const requestKey = JSON.stringify(request);
  const quote = useQuery({ ...hallQuoteQuery(request, requestKey), enabled: asked === requestKey });
  const quoted = asked === requestKey ? quote.data : undefined;
  const canQuote = person !== null && date !== null && Number(guests) > 0 && hall !== "" && packageName !== "";
  const installments = count.ok && count.value > 0 ? count.value : 0;
  const rest = installments > 0 ? `در ${toPersianDigits(installments)} قسط` : "نسیه";

  return (
    <SettleFormDialog
      title="رزرو مراسم"
      wide
      submitLabel={quoted ? "بیعانه و ثبت قرارداد" : "محاسبه"}
      submitDisabled={!(quoted ? quoted.available && count.ok : canQuote && !quote.isFetching)}
      missing={quoted ? [] : [person === null && "مشتری", hall === "" && "سالن", date === null && "تاریخ", !(Number(guests) > 0) && "تعداد مهمان", packageName === "" && "پکیج"]}
      submitDisabledReason={
        quoted
          ? !quoted.available
            ? "سالن در این تاریخ و نوبت آزاد نیست"
            : !count.ok
              ? { text: "«تعداد قسط مانده» را اصلاح کنید", field: "تعداد قسط مانده" }
              : undefined
          : quote.isFetching
            ? "قیمت در راه است"
            : undefined
      }
      busy={asked === requestKey && quote.isFetching}
      instead={() => {
        if (quoted) return false;
        if (asked === requestKey) void quote.refetch();
        setAsked(requestKey);
        return true;
      }}
      onClose={onClose}
      settle={{
        title: `بیعانه قرارداد ${request.title || hall} — مانده ${rest}`,
        total: quoted ? BigInt(quoted.total) : 0n,
        allowCredit: true,
        write: bookingSettlement(request, installments > 0 ? { count: installments, firstDueDate: oneJalaliMonthOn() } : null),
        success: (answer) => `رزرو ${toPersianDigits((answer as { number?: string | number } | null)?.number ?? "")} ثبت شد`,
      }}
      form={form}
      columns={2}
      fields={[
        personField<typeof form.values>("person", { label: "مشتری" }),
        { kind: "select", name: "hall", label: "سالن", options: settings.halls.map((h) => ({ value: h.name, label: `${h.name} (${toPersianDigits(h.capacity)} نفر)` })) },
        { kind: "date", name: "date", label: "تاریخ" },
        { kind: "select", name: "shift", label: "نوبت", options: SHIFTS.map((s) => ({ value: s, label: SHIFT_LABEL[s] })) },
        { kind: "text", name: "title", label: "عنوان مراسم" },
        {
          kind: "custom",
          key: "guests",
          render: ({ values, set }) => (
            <Field label="تعداد مهمان">
              <Input inputMode="numeric" value={values.guests} onChange={(e) => set("guests", e.target.value)} />
            </Field>
          ),
        },
        { kind: "select", name: "packageName", label: "پکیج", options: settings.packages.map((p) => ({ value: p.name, label: p.name })) },
        {
          kind: "custom",
          key: "count",
          render: ({ values, set }) => (
            <Field label="تعداد قسط مانده" error={count.ok ? undefined : count.error}>
              <Input inputMode="numeric" value={values.count} onChange={(e) => set("count", e.target.value)} />
            </Field>
          ),
        },
      ]}
    >
      <ServiceRows services={services} onChange={setServices} />
      {/* Inside the dialog, a line with no retry: pressing the dialog's button asks the quote again. */}
      {asked === requestKey && quote.isError && (
        <p role="alert" className="text-sm text-red-700 dark:text-red-400">
          {errorText(quote.error)}
        </p>
      )}
      {quoted && <QuoteLine quote={quoted} />}
    </SettleFormDialog>
  );
}

/** The extra services of a booking, each a name and a price; rows are added and removed here. */
function ServiceRows({ services, onChange }: { services: readonly ServiceRow[]; onChange: (change: (rows: ServiceRow[]) => ServiceRow[]) => void }) {
  const [nextKey, setNextKey] = useState(1);
  const setService = (key: number, patch: Partial<ServiceRow>) => onChange((rows) => rows.map((r) => (r.key === key ? { ...r, ...patch } : r)));
  return (
    <div className="space-y-2">
      {services.map((s) => (
        <div key={s.key} className="flex gap-2">
          <Input aria-label="نام خدمت" placeholder="نام خدمت" value={s.name} onChange={(e) => setService(s.key, { name: e.target.value })} />
          <MoneyInput aria-label="مبلغ خدمت" value={s.price} onValueChange={(price) => setService(s.key, { price })} />
          <Button variant="ghost" size="sm" aria-label="حذف خدمت" onClick={() => onChange((rows) => rows.filter((r) => r.key !== s.key))}>
            <Trash2 className="size-4" aria-hidden />
          </Button>
        </div>
      ))}
      <Button
        variant="secondary"
        size="sm"
        onClick={() => {
          onChange((rows) => [...rows, { key: nextKey, name: "", price: null }]);
          setNextKey((k) => k + 1);
        }}
      >
        <Plus className="size-4" aria-hidden />
        خدمت جانبی
      </Button>
    </div>
  );
}

/** The quote's answer: the guests billed and the contract's amount, or that the hall is taken then. */
function QuoteLine({ quote }: { quote: HallQuote }) {
  return quote.available ? (
    <p role="status" className="text-sm">
      {`محاسبه ${toPersianDigits(quote.billedGuests)} نفر، مبلغ قرارداد ${formatMoney(BigInt(quote.total))}`}
    </p>
  ) : (
    <p role="status" className="rounded bg-red-50 p-2 text-sm text-red-800 dark:bg-red-950 dark:text-red-200">
      سالن در این تاریخ و نوبت رزرو است
    </p>
  );
}

export interface HallRow {
  name: string;
  capacity: string;
  minGuests: string;
}

export interface PackageRow {
  name: string;
  perHead: bigint | null;
  description: string;
}

export interface SettingsForm {
  halls: HallRow[];
  packages: PackageRow[];
}

/** A hall's count as typed: empty 0; undefined when its box refuses the text, which keeps the save shut. */
export const countOf = (text: string) => typedNumberOr(text, "count", 0);

export function HallSettingsDialog({ open, onClose }: { open: boolean; onClose: () => void }) {
  const qc = useQueryClient();
  return (
    <SettingsDialog<HallSettings, SettingsForm>
      open={open}
      onClose={onClose}
      wide
      title="سالن‌ها و پکیج‌ها"
      queryKey={hallSettingsQuery().queryKey}
      load={loadHallSettings}
      submitLabel="ذخیره"
      successMessage="تنظیمات تالار ذخیره شد"
      seed={(s) => ({
        halls: s.halls.length
          ? s.halls.map((h) => ({ name: h.name, capacity: String(h.capacity), minGuests: String(h.minGuests) }))
          : [{ name: "", capacity: "", minGuests: "0" }],
        packages: s.packages.length
          ? s.packages.map((p) => ({ name: p.name, perHead: BigInt(p.perHead), description: p.description }))
          : [{ name: "", perHead: null, description: "" }],
      })}
      invalid={(f) => f.halls.some((h) => countOf(h.capacity) === undefined || countOf(h.minGuests) === undefined)}
      onSubmit={async (f) => {
        const body: HallSettings = {
          halls: f.halls
            .filter((h) => h.name.trim() !== "")
            .map((h) => ({ name: h.name.trim(), capacity: Number(countOf(h.capacity) ?? 0), minGuests: Number(countOf(h.minGuests) ?? 0) })),
          packages: f.packages
            .filter((p) => p.name.trim() !== "" && p.perHead !== null && p.perHead > 0n)
            .map((p) => ({ name: p.name.trim(), perHead: String(p.perHead), description: p.description })),
        };
        await saveHallSettings(qc, body);
      }}
    >
      {(f, set) => (
        <div className="space-y-4">
          <fieldset className="space-y-2">
            <legend className="font-medium">سالن‌ها</legend>
            {f.halls.map((h, i) => {
              const patch = (p: Partial<HallRow>) => set((cur) => ({ ...cur, halls: cur.halls.map((r, j) => (j === i ? { ...r, ...p } : r)) }));
              return (
                <div key={i} className="flex gap-2">
                  <Input aria-label="نام سالن" placeholder="نام" value={h.name} onChange={(e) => patch({ name: e.target.value })} />
                  <NumberInput aria-label="ظرفیت" placeholder="ظرفیت" rule="count" text={h.capacity} onTextChange={(capacity) => patch({ capacity })} />
                  <NumberInput aria-label="حداقل مهمان" placeholder="حداقل مهمان" rule="count" text={h.minGuests} onTextChange={(minGuests) => patch({ minGuests })} />
                  <Button
                    variant="ghost"
                    size="sm"
                    aria-label="حذف سالن"
                    disabled={f.halls.length < 2}
                    onClick={() => set((cur) => ({ ...cur, halls: cur.halls.filter((_, j) => j !== i) }))}
                  >
                    <Trash2 className="size-4" aria-hidden />
                  </Button>
                </div>
              );
            })}
            <Button variant="secondary" size="sm" onClick={() => set((cur) => ({ ...cur, halls: [...cur.halls, { name: "", capacity: "", minGuests: "0" }] }))}>
              <Plus className="size-4" aria-hidden />
              سالن
            </Button>
          </fieldset>
          <fieldset className="space-y-2">
            <legend className="font-medium">پکیج‌ها</legend>
            {f.packages.map((p, i) => {
              const patch = (q: Partial<PackageRow>) =>
                set((cur) => ({ ...cur, packages: cur.packages.map((r, j) => (j === i ? { ...r, ...q } : r)) }));
              return (
                <div key={i} className="flex gap-2">
                  <Input aria-label="نام پکیج" placeholder="نام" value={p.name} onChange={(e) => patch({ name: e.target.value })} />
                  <MoneyInput aria-label="نرخ هر نفر" placeholder="نرخ هر نفر" value={p.perHead} onValueChange={(perHead) => patch({ perHead })} />
                  <Input aria-label="شرح" placeholder="شرح" value={p.description} onChange={(e) => patch({ description: e.target.value })} />
                  <Button
                    variant="ghost"
                    size="sm"
                    aria-label="حذف پکیج"
                    disabled={f.packages.length < 2}
                    onClick={() => set((cur) => ({ ...cur, packages: cur.packages.filter((_, j) => j !== i) }))}
                  >
                    <Trash2 className="size-4" aria-hidden />
                  </Button>
                </div>
              );
            })}
            <Button
              variant="secondary"
              size="sm"
              onClick={() => set((cur) => ({ ...cur, packages: [...cur.packages, { name: "", perHead: null, description: "" }] }))}
            >
              <Plus className="size-4" aria-hidden />
              پکیج
            </Button>
          </fieldset>
        </div>
      )}
    </SettingsDialog>
  );
}
