"use client";

import { useQueryClient } from "@tanstack/react-query";
import { Check, Field, FormDialog, Input, QueryError, useFormState } from "@/frame/ui";
import {
  ACCOUNT_TYPE_LABELS,
  DETAIL_TYPE_LABELS,
  useCurrencies,
  type Account,
  type AccountNature,
  type AccountType,
  type DetailType,
} from "@/shared/account-lookups";
import { createAccount, updateAccount, type AccountSettings } from "./queries";
import { codeDigits, proposeCode, type DialogState } from "./tree";

const NATURE_LABELS: Record<AccountNature, string> = { debit: "بدهکار", credit: "بستانکار", none: "بدون ماهیت" };

const DETAIL_TYPES = Object.keys(DETAIL_TYPE_LABELS) as DetailType[];

export function AccountDialog({
  state,
  accounts,
  onClose,
}: {
  state: Exclude<DialogState, null>;
  accounts: Account[];
  onClose: () => void;
}) {
  const qc = useQueryClient();
  const currenciesQuery = useCurrencies();
  const currencies = currenciesQuery.data ?? [];
  const editing = state.mode === "edit" ? state.account : null;
  const parent = state.mode === "create" ? state.parent : null;
  const form = useFormState(() => ({
    code: editing ? editing.code : proposeCode(accounts, parent),
    name: editing?.name ?? "",
    type: (editing?.type ?? parent?.type ?? "asset") as AccountType,
    nature: (editing?.nature ?? parent?.nature ?? "debit") as AccountNature,
    requiresDetail: editing?.requiresDetail ?? false,
    detailTypes: editing?.detailTypes ?? ([] as DetailType[]),
    requiresCostCenter: editing?.requiresCostCenter ?? false,
    currency: editing?.currency ?? "",
  }));
  const values = form.values;
  const level = editing ? editing.level : parent ? parent.level + 1 : 1;
  const newGroup = state.mode === "create" && !parent;

  const title = editing ? `ویرایش ${editing.name}` : parent ? `زیرحساب ${parent.name}` : "گروه جدید";

  const submit = async (form: typeof values) => {
    const common: AccountSettings = {
      name: form.name,
      requiresDetail: form.requiresDetail,
      detailTypes: form.detailTypes,
      requiresCostCenter: form.requiresCostCenter,
      currency: form.currency || null,
    };
    if (editing) {
      await updateAccount(qc, editing.id, editing.isSystem ? common : { code: form.code, ...common });
    } else {
      await createAccount(qc, {
        code: form.code,
        parentId: parent?.id ?? null,
        ...(newGroup ? { type: form.type, nature: form.nature } : {}),
        ...common,
      });
    }
  };

  const sub = level === 3;
  return (
    <FormDialog
      open
      onClose={onClose}
      title={title}
      form={form}
      fields={[
        {
          kind: "custom",
          key: "code",
          render: ({ values: v, set }) => (
            <Field label="کد">
              <Input
                kind="code"
                inputMode="numeric"
                required
                value={v.code}
                disabled={Boolean(editing?.isSystem)}
                onChange={(e) => set("code", codeDigits(e.target.value))}
              />
            </Field>
          ),
        },
        {
          kind: "custom",
          key: "name",
          render: ({ values: v, set }) => (
            <Field label="نام">
              <Input required data-autofocus value={v.name} onChange={(e) => set("name", e.target.value)} />
            </Field>
          ),
        },
        { kind: "select", name: "type", label: "نوع", hidden: !newGroup, options: optionsOf(ACCOUNT_TYPE_LABELS) },
        { kind: "select", name: "nature", label: "ماهیت", hidden: !newGroup, options: optionsOf(NATURE_LABELS) },
        { kind: "check", name: "requiresDetail", label: "تفصیلی الزامی است", hidden: !sub },
        {
          kind: "custom",
          key: "detailTypes",
          hidden: !sub || !values.requiresDetail,
          render: ({ values: v, set }) => (
            <div className="flex flex-wrap gap-3 ps-6">
              {DETAIL_TYPES.map((t) => (
                <Check
                  key={t}
                  className="flex items-center gap-1 text-sm"
                  label={DETAIL_TYPE_LABELS[t]}
                  checked={v.detailTypes.includes(t)}
                  onCheckedChange={(on) => set("detailTypes", on ? [...v.detailTypes, t] : v.detailTypes.filter((x) => x !== t))}
                />
              ))}
            </div>
          ),
        },
        { kind: "check", name: "requiresCostCenter", label: "مرکز هزینه الزامی است", hidden: !sub },
        {
          kind: "select",
          name: "currency",
          label: "حساب ارزی",
          hint: "ردیف‌های این حساب باید مبلغ ارزی داشته باشند و در تسعیر لحاظ می‌شوند",
          hidden: !sub || currencies.length === 0,
          placeholder: "ریالی",
          options: currencies.map((c) => ({ value: c.code, label: `${c.name} (${c.code})` })),
        },
        { kind: "custom", key: "currencies", hidden: !sub, render: () => <QueryError query={currenciesQuery} /> },
      ]}
      onSubmit={submit}
    />
  );
}

/** A map of labels as a select's options, in the map's order. */
const optionsOf = (labels: Readonly<Record<string, string>>) => Object.entries(labels).map(([value, label]) => ({ value, label }));
