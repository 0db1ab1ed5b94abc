"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest } from "@/frame/api";
import { DateInput, Field, FormDialog, MoneyInput, Select, todayIso, QueryError } from "@/frame/ui";
import { CURRENCIES_KEY, toAmount, type Currency } from "@/shared/account-lookups";
import { currencyPresetsQuery, fxKeys } from "./queries";

export function AddCurrencyDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const [code, setCode] = useState("USD");
  const presets = useQuery(currencyPresetsQuery());
  return (
    <FormDialog
      open
      onClose={onClose}
      title="ارز جدید"
      submitLabel="افزودن"
      successMessage="ارز افزوده شد"
      onSubmit={async () => {
        await apiRequest("/finance/currencies", { method: "POST", body: { code } });
        await qc.invalidateQueries({ queryKey: CURRENCIES_KEY });
      }}
    >
      <Field label="ارز">
        <Select value={code} onChange={(e) => setCode(e.target.value)}>
          {(presets.data ?? []).map((p) => (
            <option key={p.code} value={p.code}>
              {`${p.name} (${p.code})`}
            </option>
          ))}
        </Select>
      </Field>
      <QueryError query={presets} />
    </FormDialog>
  );
}

export function RateDialog({ currency, onClose }: { currency: Currency; onClose: () => void }) {
  const qc = useQueryClient();
  const [date, setDate] = useState(todayIso);
  const [rate, setRate] = useState<bigint | null>(() => (currency.rate ? toAmount(currency.rate) : null));
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`نرخ ${currency.name}`}
      submitLabel="ثبت"
      successMessage="نرخ ثبت شد"
      submitDisabled={!rate}
      missing={[!rate && "ریال به ازای یک واحد"]}
      onSubmit={async () => {
        await apiRequest(`/finance/currencies/${encodeURIComponent(currency.code)}/rates`, { method: "PUT", body: { date, rate } });
        await Promise.all([qc.invalidateQueries({ queryKey: CURRENCIES_KEY }), qc.invalidateQueries({ queryKey: fxKeys.position })]);
      }}
    >
      <div className="grid gap-3">
        <Field label="تاریخ نرخ">
          <DateInput value={date} onValueChange={(v) => v && setDate(v)} />
        </Field>
        <Field label="ریال به ازای یک واحد">
          <MoneyInput value={rate} onValueChange={setRate} />
        </Field>
      </div>
    </FormDialog>
  );
}
