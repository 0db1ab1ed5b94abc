"use client";

import { useState } from "react";
import { apiRequest } from "@/frame/api";
import { Field, FormDialog, Input, MoneyInput, NumberInput, Select, SettingsDialog } from "@/frame/ui";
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
  const [name, setName] = useState("");
  const [grade, setGrade] = useState<string>(GRADES[0]);
  const [boxKg, setBoxKg] = useState("");
  const [price, setPrice] = useState<bigint | null>(null);

  const save = async () => {
    const box = typedNumberOr(boxKg, PRODUCE_DECIMAL, null) ?? null;
    await apiRequest("/tarebar/produce", {
      method: "POST",
      body: { name, grade, boxKg: box !== null && box > 0 ? box : null, price: (price ?? 0n).toString() },
    });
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
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="نام">
          <Input data-autofocus aria-label="نام کالا" value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        <Field label="درجه">
          <Select value={grade} onChange={(e) => setGrade(e.target.value)}>
            {GRADES.map((g) => (
              <option key={g} value={g}>
                {g}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="وزن تقریبی جعبه (کیلو)">
          <NumberInput aria-label="وزن تقریبی جعبه (کیلو)" rule={PRODUCE_DECIMAL} text={boxKg} onTextChange={(t) => setBoxKg(t)} />
        </Field>
        <Field label="قیمت هر کیلو">
          <MoneyInput value={price} onValueChange={setPrice} />
        </Field>
      </div>
    </FormDialog>
  );
}

/** The board's pricing settings: waste, margin, rounding and the market's default commission. */
export function BoardSettingsDialog({ open, onClose, onSaved }: { open: boolean; onClose: () => void; onSaved: () => Promise<void> }) {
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
        await apiRequest("/tarebar/settings", { method: "PUT", body: settingsBody(form) });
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
