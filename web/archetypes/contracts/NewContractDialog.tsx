"use client";

import { useQueryClient } from "@tanstack/react-query";
import { DateInput, Field, FormDialog, Input, NumberInput, todayIso, useFormState, type FormField, type KeysOf } from "@/frame/ui";
import type { IsoDate } from "@/framework/value";
import { ItemPicker, personField, type Item, type Person } from "@/shared/lookups";
import { RATE_RULE, readRate } from "./model";
import { createContract } from "./queries";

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

/** A rate of the contract, described: the box named apart from its label, read by the contract's rate rule. */
function rateField(name: KeysOf<NewContractForm, string>, label: string, aria: string): FormField<NewContractForm> {
  return {
    kind: "custom",
    key: name,
    render: ({ values, set }) => <RateInput label={label} name={aria} value={values[name]} onChange={(text) => set(name, text)} />,
  };
}

const CONTRACT_FIELDS: FormField<NewContractForm>[] = [
  {
    kind: "custom",
    key: "title",
    render: ({ values, set }) => (
      <Field label="عنوان پروژه/قرارداد">
        <Input aria-label="عنوان قرارداد" value={values.title} onChange={(e) => set("title", e.target.value)} />
      </Field>
    ),
  },
  personField<NewContractForm>("person", { label: "کارفرما" }),
  {
    kind: "custom",
    key: "item",
    render: ({ values, set }) => (
      <Field label="خدمت فاکتور صورت‌وضعیت">
        <ItemPicker label="خدمت صورت‌وضعیت" kind="service" value={values.item} onChange={(item) => set("item", item)} />
      </Field>
    ),
  },
  { kind: "money", name: "amount", label: "مبلغ پیمان" },
  {
    kind: "custom",
    key: "startsAt",
    render: ({ values, set }) => (
      <Field label="تاریخ شروع">
        <DateInput aria-label="تاریخ شروع قرارداد" value={values.startsAt} onValueChange={(v) => set("startsAt", v)} />
      </Field>
    ),
  },
  {
    kind: "custom",
    key: "endsAt",
    render: ({ values, set }) => (
      <Field label="تاریخ پایان">
        <DateInput aria-label="تاریخ پایان قرارداد" value={values.endsAt} onValueChange={(v) => set("endsAt", v)} />
      </Field>
    ),
  },
  rateField("retention", "حسن انجام کار ٪", "درصد حسن انجام کار"),
  rateField("insurance", "کسر بیمه ٪", "درصد بیمه"),
  rateField("tax", "مالیات تکلیفی ٪", "درصد مالیات"),
  rateField("advanceRecovery", "استهلاک پیش‌پرداخت ٪", "درصد استهلاک پیش‌پرداخت"),
];

export function NewContractDialog({ open, onClose, onCreated }: { open: boolean; onClose: () => void; onCreated: (id: string) => void }) {
  const qc = useQueryClient();
  const state = useFormState<NewContractForm>(freshForm);
  const form = state.values;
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
    if (!ready || !form.person || !form.item || form.amount === null || !form.startsAt) return false;
    const [retention, insurance, tax, advance] = rates.map((r) => (r.ok ? r.bp : 0));
    const { id } = await createContract(qc, {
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
    });
    state.reset(freshForm());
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
      form={state}
      columns={2}
      fields={CONTRACT_FIELDS}
    >
      <p className="text-xs text-gray-600 dark:text-gray-400">
        برای هر قرارداد یک «پروژه» در حسابداری ساخته می‌شود تا همه هزینه‌ها و درآمدها با بُعد پروژه گزارش شوند.
      </p>
    </FormDialog>
  );
}
