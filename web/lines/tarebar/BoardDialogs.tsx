"use client";

import { useQueryClient } from "@tanstack/react-query";
import { addProduce, saveBoardSettings } from "./queries";
import { Field, FormDialog, Input, NumberInput, SettingsDialog, useFormState } from "@/frame/ui";
import { RIAL_RULE, type NumberFieldRule } from "@/framework/value";
import { typedNumberOr } from "@/archetypes/shared/lineKit";
import {
  PRODUCE_DECIMAL,
  TAREBAR_BOARD_KEY,
  fetchBoard,
  type PriceBoard,
  type PriceBoardSettings,
  GRADES,
  type SettingsForm,
  settingsBody,
} from "./shared";

export const SETTINGS_FIELDS: ReadonlyArray<[keyof PriceBoardSettings, string, NumberFieldRule]> = [
  ["wastePct", "درصد افت پیش‌بینی", PRODUCE_DECIMAL],
  ["marginPct", "درصد سود", PRODUCE_DECIMAL],
  ["roundTo", "گرد کردن به (ریال)", RIAL_RULE],
  ["commissionPct", "کمیسیون پیش‌فرض میدان ٪", PRODUCE_DECIMAL],
];

export const settingsForm = (s: PriceBoardSettings): SettingsForm => ({
  wastePct: String(s.wastePct ?? ""),
  marginPct: String(s.marginPct ?? ""),
  roundTo: String(s.roundTo ?? ""),
  commissionPct: String(s.commissionPct ?? ""),
});

export function ProduceDialog({ onClose, onSaved }: { onClose: () => void; onSaved: () => Promise<void> }) {
  const qc = useQueryClient();
  const form = useFormState({ name: "", grade: GRADES[0] as string, boxKg: "", price: null as bigint | null });
  const { name, grade, boxKg, price } = form.values;

  const save = async () => {
    const box = typedNumberOr(boxKg, PRODUCE_DECIMAL, null) ?? null;
    await addProduce(qc, { name, grade, boxKg: box !== null && box > 0 ? box : null, price: (price ?? 0n).toString() });
    await onSaved();
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="میوه یا سبزی جدید"
      submitDisabled={name.trim().length < 2}
      missing={[name.trim() === "" && "نام"]}
      submitDisabledReason={name.trim().length === 1 ? { text: "«نام» دست‌کم دو حرف است", field: "نام کالا" } : undefined}
      successMessage="کالا تعریف شد"
      onSubmit={save}
      form={form}
      columns={2}
      fields={[
        {
          kind: "custom",
          key: "name",
          // The box is named "نام کالا" apart from its short label, as the dialog's reasons name it.
          render: ({ values, set }) => (
            <Field label="نام">
              <Input data-autofocus aria-label="نام کالا" value={values.name} onChange={(e) => set("name", e.target.value)} />
            </Field>
          ),
        },
        { kind: "select", name: "grade", label: "درجه", options: GRADES.map((g) => ({ value: g, label: g })) },
        {
          kind: "custom",
          key: "boxKg",
          render: ({ values, set }) => (
            <Field label="وزن تقریبی جعبه (کیلو)">
              <NumberInput aria-label="وزن تقریبی جعبه (کیلو)" rule={PRODUCE_DECIMAL} text={values.boxKg} onTextChange={(t) => set("boxKg", t)} />
            </Field>
          ),
        },
        { kind: "money", name: "price", label: "قیمت هر کیلو" },
      ]}
    />
  );
}

/** The board's pricing settings: waste, margin, rounding and the market's default commission. */
export function BoardSettingsDialog({ open, onClose, onSaved }: { open: boolean; onClose: () => void; onSaved: () => Promise<void> }) {
  const qc = useQueryClient();
  return (
    <SettingsDialog<PriceBoard, SettingsForm>
      open={open}
      onClose={onClose}
      title="تنظیمات قیمت روز"
      queryKey={TAREBAR_BOARD_KEY}
      load={fetchBoard}
      seed={(b) => settingsForm(b.settings)}
      successMessage="تنظیمات قیمت ذخیره شد"
      onSubmit={async (form) => {
        await saveBoardSettings(qc, settingsBody(form));
        await onSaved();
      }}
    >
      {(form, setForm) => (
        <div className="grid gap-3 md:grid-cols-2">
          {SETTINGS_FIELDS.map(([key, label, rule]) => (
            <Field key={key} label={label}>
              <NumberInput
                aria-label={label}
                data-autofocus={key === "wastePct" || undefined}
                rule={rule}
                text={form[key]}
                onTextChange={(text) => setForm((f) => ({ ...f, [key]: text }))}
              />
            </Field>
          ))}
        </div>
      )}
    </SettingsDialog>
  );
}
