"use client";

import { useQueryClient } from "@tanstack/react-query";
import { Field, FormDialog, Input, MoneyInput, NumberInput, Select, useFormState, useToast } from "@/frame/ui";
import { readTypedNumber, toPersianDigits, type IsoDate } from "@/framework/value";
import { duesVocabulary, type DuesMethod } from "@/framework/engines";
import { personField, type Person } from "@/shared/lookups";
import type { DuesUnit } from "./model";
import { saveDuesUnit, shareCost, type DuesUnitBody } from "./queries";

const { DUES_METHODS, DUES_METHOD_LABEL } = duesVocabulary;
const SHARE_METHODS = DUES_METHODS.filter((m) => m !== "fixed");

const personOf = (id: DuesUnit["ownerId"], name: string | null): Person | null =>
  id === null || id === undefined ? null : ({ id, displayName: name ?? "" } as Person);

interface UnitForm {
  name: string;
  owner: Person | null;
  resident: Person | null;
  area: string;
  occupants: string;
  coefficient: string;
  isActive: boolean;
}

export function UnitDialog({ unit, open, onClose }: { unit: DuesUnit | null; open: boolean; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState<UnitForm>(() => ({
    name: unit?.name ?? "",
    owner: unit ? personOf(unit.ownerId, unit.owner) : null,
    resident: unit ? personOf(unit.residentId, unit.resident) : null,
    area: unit && unit.area !== "0" ? unit.area : "",
    occupants: unit && unit.occupants ? String(unit.occupants) : "",
    coefficient: unit?.coefficient ?? "1",
    isActive: unit?.isActive ?? true,
  }));
  const { name, owner, resident } = form.values;

  const submit = async (v: UnitForm) => {
    const areaRead = readTypedNumber(v.area, "quantity");
    const occRead = readTypedNumber(v.occupants);
    const coefRead = readTypedNumber(v.coefficient, "quantity");
    if (!areaRead.ok || !occRead.ok || !coefRead.ok) return false;
    const body: DuesUnitBody = {
      name: v.name.trim(),
      ownerId: v.owner?.id ?? null,
      residentId: v.resident?.id ?? null,
      area: areaRead.value === null ? "0" : areaRead.text,
      occupants: occRead.value === null ? 0 : Number(occRead.value),
      coefficient: coefRead.value === null ? "1" : coefRead.text,
      isActive: v.isActive,
    };
    if (unit) body.id = unit.id;
    await saveDuesUnit(qc, body);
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
      form={form}
      columns={2}
      fields={[
        { kind: "text", name: "name", label: "نام واحد", autoFocus: true },
        personField<UnitForm>("owner", { label: "مالک" }),
        personField<UnitForm>("resident", { label: "ساکن (اختیاری)" }),
        { kind: "number", name: "area", label: "متراژ", rule: "quantity" },
        {
          kind: "custom",
          key: "occupants",
          render: ({ values, set }) => (
            <Field label="تعداد نفرات">
              <NumberInput aria-label="نفرات" text={values.occupants} onTextChange={(t) => set("occupants", t)} />
            </Field>
          ),
        },
        { kind: "number", name: "coefficient", label: "ضریب", rule: "quantity" },
        { kind: "check", name: "isActive", label: "فعال (مشمول شارژ)" },
      ]}
    >
      <p className="text-xs text-gray-500 dark:text-gray-400">اگر ساکن مشخص باشد شارژ به نام او صادر می‌شود؛ وگرنه به نام مالک.</p>
    </FormDialog>
  );
}

interface ShareForm {
  title: string;
  amount: bigint | null;
  method: DuesMethod;
}

export function ShareDialog({ open, onClose, dueDate }: { open: boolean; onClose: () => void; dueDate: IsoDate | null }) {
  const qc = useQueryClient();
  const toast = useToast();
  const form = useFormState<ShareForm>({ title: "", amount: null, method: "equal" });
  const { title, amount } = form.values;
  const submit = async ({ title, amount, method }: ShareForm) => {
    if (amount === null || !dueDate) return false;
    const { count } = await shareCost(qc, { title: title.trim(), amount: amount.toString(), method, dueDate });
    toast(`هزینه بین ${toPersianDigits(count)} واحد تقسیم شد`, "success");
    form.patch({ title: "", amount: null });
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
      form={form}
      fields={[
        {
          kind: "custom",
          key: "title",
          render: ({ values, set }) => (
            <Field label="شرح هزینه">
              <Input data-autofocus aria-label="شرح هزینه مشترک" placeholder="تعمیر آسانسور" value={values.title} onChange={(e) => set("title", e.target.value)} />
            </Field>
          ),
        },
        {
          kind: "custom",
          key: "amount",
          render: ({ values, set }) => (
            <Field label="مبلغ کل">
              <MoneyInput aria-label="مبلغ کل هزینه" value={values.amount} onValueChange={(v) => set("amount", v)} />
            </Field>
          ),
        },
        {
          kind: "custom",
          key: "method",
          render: ({ values, set }) => (
            <Field label="روش تقسیم">
              <Select aria-label="روش تقسیم هزینه" value={values.method} onChange={(e) => set("method", e.target.value as DuesMethod)}>
                {SHARE_METHODS.map((m) => (
                  <option key={m} value={m}>
                    {DUES_METHOD_LABEL[m]}
                  </option>
                ))}
              </Select>
            </Field>
          ),
        },
      ]}
    />
  );
}
