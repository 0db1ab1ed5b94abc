"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { DateInput, Field, FormDialog, Input, MoneyInput, NumberInput, todayIso } from "@/frame/ui";
import type { IsoDate } from "@/framework/value";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { CONTRACTS_KEY, RATE_RULE, readRate } from "./model";

/** A percentage box: "٫" and "," read as the decimal point; a text that is no number is refused under the box. */
export function RateInput({ label, name, value, onChange }: { label: string; name: string; value: string; onChange: (text: string) => void }) {
  return (
    <Field label={label}>
      <NumberInput aria-label={name} rule={RATE_RULE} text={value} onTextChange={(text) => onChange(text)} />
    </Field>
  );
}

interface NewContractForm {
  title: string;
  person: Person | null;
  item: Item | null;
  amount: bigint | null;
  startsAt: IsoDate | null;
  endsAt: IsoDate | null;
  retention: string;
  insurance: string;
  tax: string;
  advanceRecovery: string;
}

const freshForm = (): NewContractForm => ({
  title: "",
  person: null,
  item: null,
  amount: null,
  startsAt: todayIso(),
  endsAt: null,
  retention: "10",
  insurance: "5",
  tax: "3",
  advanceRecovery: "25",
});

export function NewContractDialog({ open, onClose, onCreated }: { open: boolean; onClose: () => void; onCreated: (id: string) => void }) {
  const qc = useQueryClient();
  const [form, setForm] = useState<NewContractForm>(freshForm);
  const set = (patch: Partial<NewContractForm>) => setForm((f) => ({ ...f, ...patch }));
  const rates = [form.retention, form.insurance, form.tax, form.advanceRecovery].map(readRate);
  const ready =
    form.title.trim().length >= 2 &&
    !!form.person &&
    !!form.item &&
    form.amount !== null &&
    form.amount > 0n &&
    !!form.startsAt &&
    rates.every((r) => r.ok);

  const save = async () => {
    if (!ready || !form.person || !form.item || form.amount === null) return;
    const [retention, insurance, tax, advance] = rates.map((r) => (r.ok ? r.bp : 0));
    const { id } = await apiRequest<{ id: string }>("/x/contracts", {
      method: "POST",
      body: {
        title: form.title.trim(),
        personId: form.person.id,
        itemId: form.item.id,
        amount: form.amount.toString(),
        startsAt: form.startsAt,
        endsAt: form.endsAt ?? null,
        retentionBp: retention,
        insuranceBp: insurance,
        taxBp: tax,
        advanceRecoveryBp: advance,
      },
    });
    setForm(freshForm());
    await invalidateAfterWrite(qc, CONTRACTS_KEY);
    onCreated(String(id));
  };

  return (
    <FormDialog
      open={open}
      onClose={onClose}
      wide
      title="قرارداد جدید"
      submitLabel="ثبت قرارداد"
      submitDisabled={!ready}
      missing={[
        form.title.trim() === "" && { label: "عنوان پروژه/قرارداد", field: "عنوان قرارداد" },
        !form.person && "کارفرما",
        !form.item && "خدمت فاکتور صورت‌وضعیت",
        form.amount === null && "مبلغ پیمان",
        !form.startsAt && "تاریخ شروع",
      ]}
      submitDisabledReason={
        form.title.trim().length === 1
          ? { text: "«عنوان» دست‌کم دو حرف است", field: "عنوان قرارداد" }
          : form.amount !== null && form.amount <= 0n
            ? { text: "«مبلغ پیمان» باید بیشتر از صفر باشد", field: "مبلغ پیمان" }
            : rates.some((r) => !r.ok)
              ? "درصدهای قرارداد را اصلاح کنید"
              : undefined
      }
      onSubmit={save}
      successMessage="قرارداد ثبت شد"
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="عنوان پروژه/قرارداد">
          <Input aria-label="عنوان قرارداد" value={form.title} onChange={(e) => set({ title: e.target.value })} />
        </Field>
        <Field label="کارفرما">
          <PersonPicker label="کارفرما" value={form.person} onChange={(person) => set({ person })} />
        </Field>
        <Field label="خدمت فاکتور صورت‌وضعیت">
          <ItemPicker label="خدمت صورت‌وضعیت" kind="service" value={form.item} onChange={(item) => set({ item })} />
        </Field>
        <Field label="مبلغ پیمان">
          <MoneyInput aria-label="مبلغ پیمان" value={form.amount} onValueChange={(amount) => set({ amount })} />
        </Field>
        <Field label="تاریخ شروع">
          <DateInput aria-label="تاریخ شروع قرارداد" value={form.startsAt} onValueChange={(startsAt) => set({ startsAt })} />
        </Field>
        <Field label="تاریخ پایان">
          <DateInput aria-label="تاریخ پایان قرارداد" value={form.endsAt} onValueChange={(endsAt) => set({ endsAt })} />
        </Field>
        <RateInput label="حسن انجام کار ٪" name="درصد حسن انجام کار" value={form.retention} onChange={(retention) => set({ retention })} />
        <RateInput label="کسر بیمه ٪" name="درصد بیمه" value={form.insurance} onChange={(insurance) => set({ insurance })} />
        <RateInput label="مالیات تکلیفی ٪" name="درصد مالیات" value={form.tax} onChange={(tax) => set({ tax })} />
        <RateInput
          label="استهلاک پیش‌پرداخت ٪"
          name="درصد استهلاک پیش‌پرداخت"
          value={form.advanceRecovery}
          onChange={(advanceRecovery) => set({ advanceRecovery })}
        />
      </div>
      <p className="mt-3 text-xs text-gray-600 dark:text-gray-400">
        برای هر قرارداد یک «پروژه» در حسابداری ساخته می‌شود تا همه هزینه‌ها و درآمدها با بُعد پروژه گزارش شوند.
      </p>
    </FormDialog>
  );
}
