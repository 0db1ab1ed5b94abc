"use client";

import { useMemo } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { CodeOption, Field, FormDialog, Select, todayIso, useFormState, useToast, QueryError, type FormField } from "@/frame/ui";
import type { IsoDate } from "@/framework/value";
import { personField, type Person } from "@/shared/lookups";
import { filterAccounts, toAmount, useAccounts } from "@/shared/account-lookups";
import {
  FUNDING_MODES,
  defaultCategory,
  depreciationLabel,
  type AssetCategory,
  type FixedAsset,
  type FundingMode,
} from "./model";
import { keptDateField } from "@/accounting/fields";
import { createAsset, disposeAsset } from "./queries";

/** The accounts' failure, beside the select whose options they are. */
function AccountsFailure() {
  return <QueryError query={useAccounts()} />;
}

/** Active level-3 accounts as options after an empty "انتخاب کنید". */
function AccountOptions() {
  const accounts = useAccounts().data;
  const choices = useMemo(() => filterAccounts(accounts, { levels: [3] }), [accounts]);
  return (
    <>
      <option value="">انتخاب کنید</option>
      {choices.map((c) => (
        <CodeOption key={c.id} value={c.id} code={c.code} label={c.label} />
      ))}
    </>
  );
}

/** The account a purchase or a sale is booked against, with the accounts' failure under it. */
function accountField<V extends { accountId: string }>(label: string, hidden: boolean): FormField<V> {
  return {
    kind: "custom",
    key: "accountId",
    hidden,
    render: ({ values, set }) => (
      <Field label={label}>
        <Select value={values.accountId} onChange={(e) => set("accountId", e.target.value as V["accountId"])}>
          <AccountOptions />
        </Select>
        <AccountsFailure />
      </Field>
    ),
  };
}

export function NewAssetDialog({ categories, onClose }: { categories: AssetCategory[]; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState(() => ({
    name: "",
    categoryKey: defaultCategory(categories)!.key,
    cost: null as bigint | null,
    salvage: null as bigint | null,
    acquiredAt: todayIso() as IsoDate,
    inServiceAt: null as IsoDate | null,
    location: "",
    custodian: "",
    serialNo: "",
    mode: "payable" as string,
    person: null as Person | null,
    accountId: "",
    openingAccum: null as bigint | null,
  }));
  type Values = typeof form.values;
  const { name, cost, mode } = form.values;
  const category = categories.find((c) => c.key === form.values.categoryKey);

  const submit = async (v: typeof form.values) => {
    const funding = v.mode as FundingMode;
    await createAsset(qc, {
      name: v.name,
      categoryKey: v.categoryKey,
      cost: v.cost,
      ...(v.salvage !== null ? { salvage: v.salvage } : {}),
      ...(funding === "opening" && v.openingAccum !== null ? { openingAccum: v.openingAccum } : {}),
      acquiredAt: v.acquiredAt,
      ...(v.inServiceAt ? { inServiceAt: v.inServiceAt } : {}),
      location: v.location,
      custodian: v.custodian,
      serialNo: v.serialNo.trim() === "" ? null : v.serialNo,
      // Both go as picked; the service reads the mode.
      funding: { mode: funding, personId: v.person?.id ?? null, accountId: v.accountId || null },
    });
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title="دارایی جدید"
      submitLabel="ثبت"
      successMessage="دارایی ثبت شد"
      submitDisabled={name.trim().length < 2 || !cost}
      missing={[name.trim() === "" && "نام دارایی", !cost && "بهای تمام‌شده (ریال)"]}
      submitDisabledReason={name.trim().length === 1 ? { text: "«نام دارایی» دست‌کم دو حرف است", field: "نام دارایی" } : undefined}
      form={form}
      columns={2}
      fields={[
        { kind: "text", name: "name", label: "نام دارایی" },
        {
          kind: "select",
          name: "categoryKey",
          label: "دسته",
          hint: category ? depreciationLabel(category) : undefined,
          options: categories.map((c) => ({ value: c.key, label: c.name })),
        },
        { kind: "money", name: "cost", label: "بهای تمام‌شده (ریال)" },
        { kind: "money", name: "salvage", label: "ارزش اسقاط (اختیاری)" },
        keptDateField<Values>("acquiredAt", "تاریخ خرید"),
        { kind: "date", name: "inServiceAt", label: "تاریخ بهره‌برداری", hint: "خالی = همان تاریخ خرید" },
        { kind: "text", name: "location", label: "محل استقرار" },
        { kind: "text", name: "custodian", label: "تحویل‌گیرنده" },
        { kind: "code", name: "serialNo", label: "شماره سریال/پلاک" },
        { kind: "select", name: "mode", label: "ثبت حسابداری خرید", options: FUNDING_MODES.map(([value, label]) => ({ value, label })) },
        personField<Values>("person", { label: "فروشنده", hidden: mode !== "payable" }),
        accountField("حساب مقابل", mode !== "account"),
        { kind: "money", name: "openingAccum", label: "استهلاک انباشته تا امروز", hidden: mode !== "opening" },
      ]}
      onSubmit={submit}
    />
  );
}

export function DisposeDialog({ asset, onClose }: { asset: FixedAsset; onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const form = useFormState(() => ({
    type: "sale" as string,
    date: todayIso() as IsoDate,
    amount: null as bigint | null,
    buyer: null as Person | null,
    accountId: "",
  }));
  type Values = typeof form.values;
  const { type, amount, buyer } = form.values;
  const paid = amount !== null && amount > 0n;

  const submit = async (v: typeof form.values) => {
    const answer = await disposeAsset(qc, asset.id, {
      type: v.type === "scrap" ? "scrap" : "sale",
      date: v.date,
      amount: v.amount ?? 0n,
      personId: v.buyer?.id ?? null,
      accountId: v.accountId || null,
    });
    toast(
      toAmount(answer.gain) >= 0n ? "واگذاری ثبت شد (سود فروش دارایی)" : "واگذاری ثبت شد (زیان فروش دارایی)",
      "success",
    );
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`فروش یا اسقاط: ${asset.name}`}
      submitLabel="ثبت واگذاری"
      successMessage={null}
      form={form}
      fields={[
        { kind: "select", name: "type", label: "نوع", options: DISPOSAL_TYPES },
        keptDateField<Values>("date", "تاریخ", "تاریخ واگذاری"),
        { kind: "money", name: "amount", label: type === "sale" ? "مبلغ فروش" : "مبلغ دریافتی بابت اسقاط (اختیاری)" },
        personField<Values>("buyer", { label: "خریدار (طلب)", hidden: !paid }),
        accountField("یا حساب دریافت", !paid || buyer !== null),
      ]}
      onSubmit={submit}
    >
      <p className="text-sm text-gray-600 dark:text-gray-300">
        استهلاک ماه‌های ثبت‌نشده تا تاریخ واگذاری و سود/زیان فروش در همان سند ثبت می‌شود.
      </p>
    </FormDialog>
  );
}

const DISPOSAL_TYPES = [
  { value: "sale", label: "فروش" },
  { value: "scrap", label: "اسقاط" },
];
