"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest } from "@/frame/api";
import { Field, FormDialog, Input, Select, QueryError } from "@/frame/ui";
import {
  ACCOUNTS_KEY,
  ACCOUNT_TYPE_LABELS,
  DETAIL_TYPE_LABELS,
  useCurrencies,
  type Account,
  type AccountNature,
  type AccountType,
  type DetailType,
} from "@/shared/account-lookups";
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
  const [form, setForm] = useState(() => ({
    code: editing ? editing.code : proposeCode(accounts, parent),
    name: editing?.name ?? "",
    type: (editing?.type ?? parent?.type ?? "asset") as AccountType,
    nature: (editing?.nature ?? parent?.nature ?? "debit") as AccountNature,
    requiresDetail: editing?.requiresDetail ?? false,
    detailTypes: editing?.detailTypes ?? ([] as DetailType[]),
    requiresCostCenter: editing?.requiresCostCenter ?? false,
    currency: editing?.currency ?? "",
  }));
  const set = (patch: Partial<typeof form>) => setForm((f) => ({ ...f, ...patch }));
  const level = editing ? editing.level : parent ? parent.level + 1 : 1;
  const newGroup = state.mode === "create" && !parent;

  const title = editing ? `ویرایش ${editing.name}` : parent ? `زیرحساب ${parent.name}` : "گروه جدید";

  const submit = async () => {
    const common = {
      name: form.name,
      requiresDetail: form.requiresDetail,
      detailTypes: form.detailTypes,
      requiresCostCenter: form.requiresCostCenter,
      currency: form.currency || null,
    };
    if (editing) {
      await apiRequest(`/accounting/accounts/${encodeURIComponent(editing.id)}`, {
        method: "PATCH",
        body: editing.isSystem ? common : { code: form.code, ...common },
      });
    } else {
      await apiRequest("/accounting/accounts", {
        method: "POST",
        body: {
          code: form.code,
          parentId: parent?.id ?? null,
          ...(newGroup ? { type: form.type, nature: form.nature } : {}),
          ...common,
        },
      });
    }
    await qc.invalidateQueries({ queryKey: ACCOUNTS_KEY });
  };

  return (
    <FormDialog open onClose={onClose} title={title} onSubmit={submit}>
      <div className="grid gap-3">
        <Field label="کد">
          <Input
            kind="code"
            inputMode="numeric"
            required
            value={form.code}
            disabled={Boolean(editing?.isSystem)}
            onChange={(e) => set({ code: codeDigits(e.target.value) })}
          />
        </Field>
        <Field label="نام">
          <Input required autoFocus value={form.name} onChange={(e) => set({ name: e.target.value })} />
        </Field>
        {newGroup && (
          <>
            <Field label="نوع">
              <Select value={form.type} onChange={(e) => set({ type: e.target.value as AccountType })}>
                {Object.entries(ACCOUNT_TYPE_LABELS).map(([value, text]) => (
                  <option key={value} value={value}>
                    {text}
                  </option>
                ))}
              </Select>
            </Field>
            <Field label="ماهیت">
              <Select value={form.nature} onChange={(e) => set({ nature: e.target.value as AccountNature })}>
                {Object.entries(NATURE_LABELS).map(([value, text]) => (
                  <option key={value} value={value}>
                    {text}
                  </option>
                ))}
              </Select>
            </Field>
          </>
        )}
        {level === 3 && (
          <>
            <label className="flex items-center gap-2 text-sm">
              <input type="checkbox" checked={form.requiresDetail} onChange={(e) => set({ requiresDetail: e.target.checked })} />
              تفصیلی الزامی است
            </label>
            {form.requiresDetail && (
              <div className="flex flex-wrap gap-3 ps-6">
                {DETAIL_TYPES.map((t) => (
                  <label key={t} className="flex items-center gap-1 text-sm">
                    <input
                      type="checkbox"
                      checked={form.detailTypes.includes(t)}
                      onChange={(e) =>
                        set({
                          detailTypes: e.target.checked ? [...form.detailTypes, t] : form.detailTypes.filter((x) => x !== t),
                        })
                      }
                    />
                    {DETAIL_TYPE_LABELS[t]}
                  </label>
                ))}
              </div>
            )}
            <label className="flex items-center gap-2 text-sm">
              <input
                type="checkbox"
                checked={form.requiresCostCenter}
                onChange={(e) => set({ requiresCostCenter: e.target.checked })}
              />
              مرکز هزینه الزامی است
            </label>
            {currencies.length > 0 && (
              <Field label="حساب ارزی" hint="ردیف‌های این حساب باید مبلغ ارزی داشته باشند و در تسعیر لحاظ می‌شوند">
                <Select value={form.currency} onChange={(e) => set({ currency: e.target.value })}>
                  <option value="">ریالی</option>
                  {currencies.map((c) => (
                    <option key={c.code} value={c.code}>
                      {`${c.name} (${c.code})`}
                    </option>
                  ))}
                </Select>
              </Field>
            )}
            <QueryError query={currenciesQuery} />
          </>
        )}
      </div>
    </FormDialog>
  );
}
