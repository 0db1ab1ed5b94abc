"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { errorText } from "@/frame/api";
import {
  Badge,
  Button,
  Field,
  FormDialog,
  Input,
  Money,
  NumberInput,
  Select,
  SettingsDialog,
  isoDaysFromToday,
  localNoonTimestamp,
  useFormState,
  type FormField,
} from "@/frame/ui";
import { SettleAndPost } from "@/shared/settlement";
import { GuestFields, NO_GUEST, guestMembers, guestNamed, type StayGuest } from "@/archetypes/shared/GuestFields";
import { formatJalali, readCount, toPersianDigits, type IsoDate } from "@/framework/value";
import {
  SETTINGS_KEY,
  cancelBooking,
  createBooking,
  loadLodgeSettings,
  lodgeQuoteQuery,
  saveLodgeSettings,
  saveUnit,
  type BookingBody,
  type UnitBody,
  cancelBookingSettlement,
  bookingSettlement,
} from "./queries";
import {
  refundAmount,
  settingsOf,
  seedSettings,
  type LodgeBooking,
  type LodgeQuote,
  type LodgeSettings,
  type LodgeUnit,
  type SettingsForm,
} from "./model";

export function CancelDialog({ booking, onClose }: { booking: LodgeBooking; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState({ reason: "" });
  const reason = form.values.reason;
  const [refunding, setRefunding] = useState(false);
  const number = toPersianDigits(booking.number);
  const refund = refundAmount(booking.depositPaid, booking.refundPct);
  const ready = reason.trim().length >= 2;
  const done = `رزرو ${number} لغو شد`;

  const cancelPlain = async () => {
    await cancelBooking(qc, booking.id, reason);
  };

  return (
    <>
      <FormDialog
        open={!refunding}
        onClose={onClose}
        title={`لغو رزرو ${number} — ${booking.customerName}`}
        submitLabel="لغو بدون استرداد"
        submitVariant="danger"
        submitDisabled={!ready}
        missing={[reason.trim() === "" && "دلیل لغو"]}
        submitDisabledReason={reason.trim().length === 1 ? { text: "«دلیل لغو» دست‌کم دو حرف است", field: "دلیل لغو" } : undefined}
        onSubmit={cancelPlain}
        successMessage={done}
        secondaryActions={[refund > 0n && { label: "لغو و استرداد", variant: "primary", disabled: !ready, onClick: () => setRefunding(true) }]}
        form={form}
        fields={[
          {
            kind: "custom",
            key: "refund",
            render: () => (
              <div className="space-y-3 text-sm">
                <p>
                  بیعانه پرداخت‌شده <Money value={booking.depositPaid} />، طبق سیاست لغو{" "}
                  <strong>{toPersianDigits(booking.refundPct)}٪</strong> قابل استرداد: <Money value={refund} />
                </p>
                <p className="text-gray-500 dark:text-gray-400">مانده بیعانه به‌عنوان خسارت لغو فاکتور می‌شود.</p>
              </div>
            ),
          },
          { kind: "textarea", name: "reason", label: "دلیل لغو" },
        ]}
      />
      <SettleAndPost
        open={refunding}
        onClose={() => setRefunding(false)}
        closeOnFailure
        total={refund}
        allowCredit={false}
        title={`استرداد بیعانه رزرو ${number}`}
        write={cancelBookingSettlement(booking.id, reason)}
        success={done}
        onDone={onClose}
      />
    </>
  );
}

interface StayForm {
  chosenUnit: string;
  guestsText: string;
  checkIn: IsoDate | null;
  checkOut: IsoDate | null;
  guest: StayGuest;
}

export function NewBookingDialog({ units, onClose }: { units: LodgeUnit[]; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState<StayForm>(() => ({
    chosenUnit: "",
    guestsText: "2",
    checkIn: isoDaysFromToday(1),
    checkOut: isoDaysFromToday(3),
    guest: NO_GUEST,
  }));
  const { chosenUnit, guestsText, checkIn, checkOut, guest } = form.values;
  // The first unit until another is chosen, also when the units arrive after the dialog opened.
  const unitId = chosenUnit || (units[0] ? String(units[0].id) : "");
  const [settling, setSettling] = useState(false);

  const guests = readCount(guestsText, { min: 1, empty: 1 });
  const request =
    unitId && checkIn && checkOut && guests.ok
      ? { unitId, checkIn: localNoonTimestamp(checkIn)!, checkOut: localNoonTimestamp(checkOut)!, guests: guests.value }
      : null;
  // The live price of the stay: one question per request, only the latest one's answer shown.
  const quote = useQuery({ ...lodgeQuoteQuery(request), enabled: request !== null, retry: false });
  const q = request !== null ? quote.data : undefined;
  const ready = q?.ok === true && guestNamed(guest);

  const body = (): BookingBody => ({ ...request!, ...guestMembers(guest) });
  const saved = (answer: unknown) => {
    const a = answer as { number: string | number; status: string };
    return `رزرو ${toPersianDigits(a.number)} ثبت شد — ${a.status === "confirmed" ? "قطعی" : "در انتظار بیعانه"}`;
  };

  const saveWithout = async () => {
    return createBooking(qc, body());
  };
  // With a guest on file the deposit is the main way; without one, only the booking.
  const withDeposit = guest.person !== null;

  return (
    <>
      <FormDialog
        open={!settling}
        onClose={onClose}
        title="رزرو جدید"
        wide
        submitLabel={withDeposit ? "ثبت و دریافت بیعانه" : "ثبت بدون بیعانه"}
        submitDisabled={!ready}
        missing={[!unitId && "واحد", !checkIn && "ورود", !checkOut && "خروج", !guestNamed(guest) && { label: "مهمان", field: "مهمان ثبت‌شده" }]}
        submitDisabledReason={
          !guests.ok
            ? { text: "«تعداد نفر» را اصلاح کنید", field: "تعداد نفر" }
            : request !== null && quote.isFetching
              ? "قیمت اقامت در راه است"
              : request !== null && q !== undefined && q.ok !== true
                ? "این واحد در این تاریخ‌ها آزاد نیست"
                : undefined
        }
        onSubmit={
          withDeposit
            ? () => {
                setSettling(true);
                return false;
              }
            : saveWithout
        }
        successMessage={saved}
        secondaryActions={[withDeposit && { label: "ثبت بدون بیعانه", disabled: !ready, onSubmit: saveWithout }]}
        form={form}
        columns={2}
        fields={[
          {
            kind: "custom",
            key: "unit",
            render: ({ set }) => (
              <Field label="واحد">
                <Select data-autofocus value={unitId} onChange={(e) => set("chosenUnit", e.target.value)}>
                  {units.map((u) => (
                    <option key={String(u.id)} value={String(u.id)}>
                      {u.name}
                    </option>
                  ))}
                </Select>
              </Field>
            ),
          },
          {
            kind: "custom",
            key: "guests",
            render: ({ values, set }) => (
              <Field label="تعداد نفر">
                <NumberInput text={values.guestsText} onTextChange={(t) => set("guestsText", t)} />
              </Field>
            ),
          },
          { kind: "date", name: "checkIn", label: "ورود" },
          { kind: "date", name: "checkOut", label: "خروج" },
          { kind: "custom", key: "guest", render: ({ values, set }) => <GuestFields value={values.guest} onChange={(g) => set("guest", g)} /> },
        ]}
      >
        {/* Inside the dialog, a line with no retry: the price is asked again as the stay changes. */}
        {request !== null && quote.isError && <p className="mt-3 text-sm text-red-600">{errorText(quote.error)}</p>}
        {q && <QuoteView quote={q} />}
      </FormDialog>
      {q && (
        <SettleAndPost
          open={settling}
          onClose={() => setSettling(false)}
          closeOnFailure
          total={BigInt(q.deposit)}
          allowCredit={false}
          title="بیعانه رزرو"
          write={bookingSettlement(body())}
          success={saved}
          onDone={onClose}
        />
      )}
    </>
  );
}

export function QuoteView({ quote }: { quote: LodgeQuote }) {
  return (
    <div className="mt-3 space-y-1 text-sm" aria-label="قیمت اقامت" role="group">
      {quote.lines.map((l) => (
        <div key={l.night} className="flex items-center justify-between gap-2">
          <span>
            شب {formatJalali(l.night, "EEEE d MMMM")} {l.season && <Badge tone="amber">{l.season}</Badge>}
            {l.extra !== "0" && " + نفر اضافه"}
          </span>
          <Money value={l.total} />
        </div>
      ))}
      <div className="flex justify-between font-bold">
        <span>{toPersianDigits(quote.nights)} شب</span>
        <Money value={quote.amount} />
      </div>
      <div className="flex justify-between">
        <span>بیعانه {toPersianDigits(quote.depositPct)}٪</span>
        <Money value={quote.deposit} />
      </div>
      {!quote.ok && <p className="text-red-600">حداقل {toPersianDigits(quote.minNights)} شب اقامت در این فصل لازم است</p>}
    </div>
  );
}

export function LodgeSettingsDialog({ open, onClose }: { open: boolean; onClose: () => void }) {
  const qc = useQueryClient();
  return (
    <SettingsDialog<LodgeSettings, SettingsForm>
      open={open}
      onClose={onClose}
      title="فصل‌ها، بیعانه و سیاست لغو"
      wide
      queryKey={SETTINGS_KEY}
      load={loadLodgeSettings}
      seed={seedSettings}
      submitLabel="ذخیره"
      successMessage="تنظیمات ذخیره شد"
      invalid={(form) => settingsOf(form) === null}
      onSubmit={async (form) => {
        const body = settingsOf(form);
        if (!body) return false;
        await saveLodgeSettings(qc, body);
      }}
    >
      {(form, setForm) => {
        const season = (i: number, patch: Partial<SettingsForm["seasons"][number]>) =>
          setForm((f) => ({ ...f, seasons: f.seasons.map((s, j) => (j === i ? { ...s, ...patch } : s)) }));
        const tier = (i: number, patch: Partial<SettingsForm["tiers"][number]>) =>
          setForm((f) => ({ ...f, tiers: f.tiers.map((t, j) => (j === i ? { ...t, ...patch } : t)) }));
        return (
          <div className="space-y-4 text-sm">
            <div className="grid gap-3 md:grid-cols-2">
              <Field label="درصد بیعانه">
                <NumberInput data-autofocus text={form.depositPct} onTextChange={(t) => setForm((f) => ({ ...f, depositPct: t }))} />
              </Field>
              <Field label="مهلت پرداخت (ساعت)">
                <NumberInput text={form.holdHours} onTextChange={(t) => setForm((f) => ({ ...f, holdHours: t }))} />
              </Field>
            </div>
            <fieldset className="space-y-2">
              <legend className="font-medium">فصل‌ها (ماه-روز شمسی)</legend>
              {form.seasons.map((s, i) => (
                <div key={i} className="flex flex-wrap items-center gap-2">
                  <Input aria-label={`نام فصل ${i + 1}`} className="w-32" value={s.name} onChange={(e) => season(i, { name: e.target.value })} />
                  <Input aria-label={`شروع فصل ${i + 1}`} dir="ltr" className="w-20" placeholder="12-25" value={s.from} onChange={(e) => season(i, { from: e.target.value })} />
                  <Input aria-label={`پایان فصل ${i + 1}`} dir="ltr" className="w-20" placeholder="01-13" value={s.to} onChange={(e) => season(i, { to: e.target.value })} />
                  <NumberInput aria-label={`درصد افزایش فصل ${i + 1}`} className="w-20" text={s.pct} onTextChange={(t) => season(i, { pct: t })} />
                  <NumberInput aria-label={`حداقل شب فصل ${i + 1}`} className="w-24" placeholder="حداقل شب" text={s.minNights} onTextChange={(t) => season(i, { minNights: t })} />
                  <Button size="sm" variant="ghost" aria-label={`حذف فصل ${i + 1}`} onClick={() => setForm((f) => ({ ...f, seasons: f.seasons.filter((_, j) => j !== i) }))}>
                    ×
                  </Button>
                </div>
              ))}
              <Button
                size="sm"
                variant="secondary"
                onClick={() => setForm((f) => ({ ...f, seasons: [...f.seasons, { name: "", from: "01-01", to: "01-15", pct: "0", minNights: "" }] }))}
              >
                + فصل
              </Button>
            </fieldset>
            <fieldset className="space-y-2">
              <legend className="font-medium">استرداد بیعانه</legend>
              {form.tiers.map((t, i) => (
                <div key={i} className="flex flex-wrap items-center gap-2">
                  از
                  <NumberInput aria-label={`روز قبل پله ${i + 1}`} className="w-16" text={t.daysBefore} onTextChange={(v) => tier(i, { daysBefore: v })} />
                  روز قبل ←
                  <NumberInput aria-label={`درصد استرداد پله ${i + 1}`} className="w-16" text={t.refundPct} onTextChange={(v) => tier(i, { refundPct: v })} />٪
                  {form.tiers.length > 1 && (
                    <Button size="sm" variant="ghost" aria-label={`حذف پله ${i + 1}`} onClick={() => setForm((f) => ({ ...f, tiers: f.tiers.filter((_, j) => j !== i) }))}>
                      ×
                    </Button>
                  )}
                </div>
              ))}
              <Button size="sm" variant="secondary" onClick={() => setForm((f) => ({ ...f, tiers: [...f.tiers, { daysBefore: "0", refundPct: "0" }] }))}>
                + پله
              </Button>
            </fieldset>
          </div>
        );
      }}
    </SettingsDialog>
  );
}

interface UnitForm {
  name: string;
  rate: bigint | null;
  weekendRate: bigint | null;
  extra: bigint | null;
  baseText: string;
  capText: string;
  description: string;
  online: boolean;
}

/** A head count typed in a plain number box, read as a count when saved. */
const guestsField = (name: "baseText" | "capText", label: string): FormField<UnitForm> => ({
  kind: "custom",
  key: name,
  render: ({ values, set }) => (
    <Field label={label}>
      <NumberInput text={values[name]} onTextChange={(t) => set(name, t)} />
    </Field>
  ),
});

const UNIT_FIELDS: FormField<UnitForm>[] = [
  { kind: "text", name: "name", label: "نام واحد", autoFocus: true },
  { kind: "money", name: "rate", label: "نرخ هر شب" },
  { kind: "money", name: "weekendRate", label: "نرخ شب آخر هفته (اختیاری)" },
  { kind: "money", name: "extra", label: "نرخ هر نفر اضافه در شب" },
  guestsField("baseText", "ظرفیت پایه (نفر)"),
  guestsField("capText", "حداکثر ظرفیت (نفر)"),
  { kind: "textarea", name: "description", label: "توضیحات", className: "md:col-span-2" },
  { kind: "check", name: "online", label: "رزرو آنلاین" },
];

export function UnitDialog({ unit, onClose }: { unit: LodgeUnit | null; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState<UnitForm>(() => ({
    name: unit?.name ?? "",
    rate: unit ? BigInt(unit.rate) : null,
    weekendRate: unit?.weekendRate ? BigInt(unit.weekendRate) : null,
    extra: unit ? BigInt(unit.extraGuestRate) : 0n,
    baseText: String(unit?.baseGuests ?? 2),
    capText: unit ? (unit.capacity === null ? "" : String(unit.capacity)) : "4",
    description: unit?.description ?? "",
    online: unit?.online ?? true,
  }));
  const { name, rate, weekendRate, extra, baseText, capText, description, online } = form.values;
  const base = readCount(baseText, { min: 1, empty: 1 });
  const capacity = readCount(capText, { min: 1, empty: 1 });
  const ready = name.trim() !== "" && rate !== null && rate > 0n && base.ok && capacity.ok;
  return (
    <FormDialog
      open
      onClose={onClose}
      title={unit ? `ویرایش ${unit.name}` : "واحد جدید"}
      submitLabel="ذخیره"
      successMessage={null}
      form={form}
      fields={UNIT_FIELDS}
      columns={2}
      submitDisabled={!ready}
      missing={[name.trim() === "" && "نام واحد", rate === null && "نرخ هر شب"]}
      submitDisabledReason={
        rate !== null && rate <= 0n
          ? { text: "«نرخ هر شب» باید بیشتر از صفر باشد", field: "نرخ هر شب" }
          : !base.ok || !capacity.ok
            ? "ظرفیت‌ها را اصلاح کنید"
            : undefined
      }
      onSubmit={async () => {
        if (!ready || !base.ok || !capacity.ok) return false;
        const body: UnitBody = {
          name: name.trim(),
          rate: rate!.toString(),
          weekendRate: weekendRate === null ? null : weekendRate.toString(),
          capacity: capacity.value,
          baseGuests: base.value,
          extraGuestRate: (extra ?? 0n).toString(),
          description,
          online,
        };
        await saveUnit(qc, unit ? unit.id : null, body);
      }}
    />
  );
}
