"use client";

import { useQuery, useQueryClient } from "@tanstack/react-query";
import { FormDialog, todayIso, useFormState, QueryError } from "@/frame/ui";
import type { IsoDate } from "@/framework/value";
import { toAmount, type Currency } from "@/shared/account-lookups";
import { keptDateField } from "@/accounting/fields";
import { addCurrency, currencyPresetsQuery, setCurrencyRate } from "./queries";

export function AddCurrencyDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState({ code: "USD" });
  const presets = useQuery(currencyPresetsQuery());
  const options = (presets.data ?? []).map((p) => ({ value: p.code, label: `${p.name} (${p.code})` }));
  return (
    <FormDialog
      open
      onClose={onClose}
      title="ارز جدید"
      submitLabel="افزودن"
      successMessage="ارز افزوده شد"
      form={form}
      fields={[{ kind: "select", name: "code", label: "ارز", options }]}
      onSubmit={({ code }) => addCurrency(qc, { code })}
    >
      <QueryError query={presets} />
    </FormDialog>
  );
}

export function RateDialog({ currency, onClose }: { currency: Currency; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState(() => ({
    date: todayIso() as IsoDate,
    rate: currency.rate ? toAmount(currency.rate) : (null as bigint | null),
  }));
  const { rate } = form.values;
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`نرخ ${currency.name}`}
      submitLabel="ثبت"
      successMessage="نرخ ثبت شد"
      submitDisabled={!rate}
      missing={[!rate && "ریال به ازای یک واحد"]}
      form={form}
      fields={[keptDateField<typeof form.values>("date", "تاریخ", "تاریخ نرخ"), { kind: "money", name: "rate", label: "ریال به ازای یک واحد" }]}
      onSubmit={(v) => setCurrencyRate(qc, currency.code, { date: v.date, rate: v.rate })}
    />
  );
}
