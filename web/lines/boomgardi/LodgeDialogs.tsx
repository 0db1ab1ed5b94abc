"use client";

import { useQueryClient } from "@tanstack/react-query";
import { Button, Field, FormDialog, Input, NumberInput, SettingsDialog, useFormState, type FormField } from "@/frame/ui";
import { readCount, type ReadCount } from "@/framework/value";
import { SETTINGS_KEY, loadLodgeSettings, saveLodgeSettings, saveUnit, type UnitBody } from "./queries";
import { settingsOf, seedSettings, type LodgeSettings, type LodgeUnit, type SettingsForm } from "./model";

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
  // An empty maximum is "no maximum", kept as such; a maximum is never below the guests the rate includes.
  const capacity: ReadCount | { ok: true; value: null } = capText.trim() === "" ? { ok: true, value: null } : readCount(capText, { min: 1, empty: 1 });
  const belowBase = base.ok && capacity.ok && capacity.value !== null && capacity.value < base.value;
  const ready = name.trim() !== "" && rate !== null && rate > 0n && base.ok && capacity.ok && !belowBase;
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
            : belowBase
              ? { text: "«حداکثر ظرفیت» کمتر از «ظرفیت پایه» است", field: "حداکثر ظرفیت (نفر)" }
              : undefined
      }
      onSubmit={async () => {
        if (!ready || !base.ok || !capacity.ok || belowBase) return false;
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
