"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { Field, FormDialog, Input, MoneyInput, NumberInput, Select, useToast } from "@/frame/ui";
import { readTypedNumber, toPersianDigits, type IsoDate } from "@/framework/value";
import { duesVocabulary, type DuesMethod } from "@/framework/engines";
import { PersonPicker, type Person } from "@/shared/lookups";
import { DUES_WRITE_KEYS, type DuesUnit } from "./model";

const { DUES_METHODS, DUES_METHOD_LABEL } = duesVocabulary;
const SHARE_METHODS = DUES_METHODS.filter((m) => m !== "fixed");

const personOf = (id: DuesUnit["ownerId"], name: string | null): Person | null =>
  id === null || id === undefined ? null : ({ id, displayName: name ?? "" } as Person);

export function UnitDialog({ unit, open, onClose }: { unit: DuesUnit | null; open: boolean; onClose: () => void }) {
  const qc = useQueryClient();
  const [name, setName] = useState(unit?.name ?? "");
  const [owner, setOwner] = useState<Person | null>(unit ? personOf(unit.ownerId, unit.owner) : null);
  const [resident, setResident] = useState<Person | null>(unit ? personOf(unit.residentId, unit.resident) : null);
  const [area, setArea] = useState(unit && unit.area !== "0" ? unit.area : "");
  const [occupants, setOccupants] = useState(unit && unit.occupants ? String(unit.occupants) : "");
  const [coefficient, setCoefficient] = useState(unit?.coefficient ?? "1");
  const [isActive, setIsActive] = useState(unit?.isActive ?? true);

  const submit = async () => {
    const areaRead = readTypedNumber(area, "quantity");
    const occRead = readTypedNumber(occupants);
    const coefRead = readTypedNumber(coefficient, "quantity");
    if (!areaRead.ok || !occRead.ok || !coefRead.ok) return false;
    const body: Record<string, unknown> = {
      name: name.trim(),
      ownerId: owner?.id ?? null,
      residentId: resident?.id ?? null,
      area: areaRead.value === null ? "0" : areaRead.text,
      occupants: occRead.value === null ? 0 : Number(occRead.value),
      coefficient: coefRead.value === null ? "1" : coefRead.text,
      isActive,
    };
    if (unit) body.id = unit.id;
    await apiRequest("/x/dues/units", { method: "POST", body });
    await invalidateAfterWrite(qc, ...DUES_WRITE_KEYS);
  };

  return (
    <FormDialog
      open={open}
      onClose={onClose}
      wide
      title={unit ? `ویرایش ${unit.name}` : "واحد جدید"}
      submitLabel="ذخیره واحد"
      submitDisabled={!name.trim() || (!owner && !resident)}
      missing={[!name.trim() && "نام واحد", !owner && !resident && "مالک"]}
      onSubmit={submit}
      successMessage="واحد ذخیره شد"
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="نام واحد">
          <Input data-autofocus value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        <Field label="مالک">
          <PersonPicker label="مالک" value={owner} onChange={setOwner} />
        </Field>
        <Field label="ساکن (اختیاری)">
          <PersonPicker label="ساکن (اختیاری)" value={resident} onChange={setResident} />
        </Field>
        <Field label="متراژ">
          <NumberInput rule="quantity" text={area} onTextChange={(t) => setArea(t)} />
        </Field>
        <Field label="تعداد نفرات">
          <NumberInput aria-label="نفرات" text={occupants} onTextChange={(t) => setOccupants(t)} />
        </Field>
        <Field label="ضریب">
          <NumberInput rule="quantity" text={coefficient} onTextChange={(t) => setCoefficient(t)} />
        </Field>
        <label className="flex items-center gap-2 text-sm">
          <input type="checkbox" checked={isActive} onChange={(e) => setIsActive(e.target.checked)} />
          فعال (مشمول شارژ)
        </label>
        <p className="text-xs text-gray-500 dark:text-gray-400 md:col-span-2">اگر ساکن مشخص باشد شارژ به نام او صادر می‌شود؛ وگرنه به نام مالک.</p>
      </div>
    </FormDialog>
  );
}

export function ShareDialog({ open, onClose, dueDate }: { open: boolean; onClose: () => void; dueDate: IsoDate | null }) {
  const qc = useQueryClient();
  const toast = useToast();
  const [title, setTitle] = useState("");
  const [amount, setAmount] = useState<bigint | null>(null);
  const [method, setMethod] = useState<DuesMethod>("equal");
  const submit = async () => {
    if (amount === null || !dueDate) return false;
    const { count } = await apiRequest<{ count: number }>("/x/dues/share", {
      method: "POST",
      body: { title: title.trim(), amount: amount.toString(), method, dueDate },
    });
    toast(`هزینه بین ${toPersianDigits(count)} واحد تقسیم شد`, "success");
    setTitle("");
    setAmount(null);
    await invalidateAfterWrite(qc, ...DUES_WRITE_KEYS);
  };
  return (
    <FormDialog
      open={open}
      onClose={onClose}
      title="تقسیم هزینه بین واحدها"
      submitLabel="تقسیم و صدور"
      submitDisabled={title.trim().length < 2 || amount === null || !dueDate}
      missing={[title.trim() === "" && "شرح هزینه", amount === null && "مبلغ کل"]}
      submitDisabledReason={
        title.trim().length === 1
          ? { text: "«شرح هزینه» دست‌کم دو حرف است", field: "شرح هزینه مشترک" }
          : !dueDate
            ? "ابتدا سررسید را در صفحه انتخاب کنید"
            : undefined
      }
      onSubmit={submit}
      successMessage={null}
    >
      <div className="grid gap-3">
        <Field label="شرح هزینه">
          <Input
            data-autofocus
            aria-label="شرح هزینه مشترک"
            placeholder="تعمیر آسانسور"
            value={title}
            onChange={(e) => setTitle(e.target.value)}
          />
        </Field>
        <Field label="مبلغ کل">
          <MoneyInput aria-label="مبلغ کل هزینه" value={amount} onValueChange={setAmount} />
        </Field>
        <Field label="روش تقسیم">
          <Select aria-label="روش تقسیم هزینه" value={method} onChange={(e) => setMethod(e.target.value as DuesMethod)}>
            {SHARE_METHODS.map((m) => (
              <option key={m} value={m}>
                {DUES_METHOD_LABEL[m]}
              </option>
            ))}
          </Select>
        </Field>
      </div>
    </FormDialog>
  );
}
