"use client";

import { useMemo, useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest } from "@/frame/api";
import { CodeOption, DateInput, Field, FormDialog, Input, Select, MoneyInput, todayIso, useToast, QueryError } from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import { filterAccounts, toAmount, useAccounts } from "@/shared/account-lookups";
import {
  FUNDING_MODES,
  defaultCategory,
  depreciationLabel,
  type AssetCategory,
  type FixedAsset,
  type FundingMode,
} from "./model";
import { assetKeys } from "./queries";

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

export function NewAssetDialog({ categories, onClose }: { categories: AssetCategory[]; onClose: () => void }) {
  const qc = useQueryClient();
  const [name, setName] = useState("");
  const [categoryKey, setCategoryKey] = useState(() => defaultCategory(categories)!.key);
  const [cost, setCost] = useState<bigint | null>(null);
  const [salvage, setSalvage] = useState<bigint | null>(null);
  const [acquiredAt, setAcquiredAt] = useState(todayIso);
  const [inServiceAt, setInServiceAt] = useState<string | null>(null);
  const [location, setLocation] = useState("");
  const [custodian, setCustodian] = useState("");
  const [serialNo, setSerialNo] = useState("");
  const [mode, setMode] = useState<FundingMode>("payable");
  const [person, setPerson] = useState<Person | null>(null);
  const [accountId, setAccountId] = useState("");
  const [openingAccum, setOpeningAccum] = useState<bigint | null>(null);
  const category = categories.find((c) => c.key === categoryKey);

  const submit = async () => {
    await apiRequest("/fixed-assets", {
      method: "POST",
      body: {
        name,
        categoryKey,
        cost,
        ...(salvage !== null ? { salvage } : {}),
        ...(mode === "opening" && openingAccum !== null ? { openingAccum } : {}),
        acquiredAt,
        ...(inServiceAt ? { inServiceAt } : {}),
        location,
        custodian,
        serialNo: serialNo.trim() === "" ? null : serialNo,
        // Both go as picked; the service reads the mode.
        funding: { mode, personId: person?.id ?? null, accountId: accountId || null },
      },
    });
    await qc.invalidateQueries({ queryKey: assetKeys.assets });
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
      onSubmit={submit}
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="نام دارایی">
          <Input value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        <Field label="دسته" hint={category ? depreciationLabel(category) : undefined}>
          <Select value={categoryKey} onChange={(e) => setCategoryKey(e.target.value)}>
            {categories.map((c) => (
              <option key={c.key} value={c.key}>
                {c.name}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="بهای تمام‌شده (ریال)">
          <MoneyInput value={cost} onValueChange={setCost} />
        </Field>
        <Field label="ارزش اسقاط (اختیاری)">
          <MoneyInput value={salvage} onValueChange={setSalvage} />
        </Field>
        <Field label="تاریخ خرید">
          <DateInput value={acquiredAt} onValueChange={(v) => v && setAcquiredAt(v)} />
        </Field>
        <Field label="تاریخ بهره‌برداری" hint="خالی = همان تاریخ خرید">
          <DateInput value={inServiceAt} onValueChange={setInServiceAt} />
        </Field>
        <Field label="محل استقرار">
          <Input value={location} onChange={(e) => setLocation(e.target.value)} />
        </Field>
        <Field label="تحویل‌گیرنده">
          <Input value={custodian} onChange={(e) => setCustodian(e.target.value)} />
        </Field>
        <Field label="شماره سریال/پلاک">
          <Input kind="code" value={serialNo} onChange={(e) => setSerialNo(e.target.value)} />
        </Field>
        <Field label="ثبت حسابداری خرید">
          <Select value={mode} onChange={(e) => setMode(e.target.value as FundingMode)}>
            {FUNDING_MODES.map(([value, text]) => (
              <option key={value} value={value}>
                {text}
              </option>
            ))}
          </Select>
        </Field>
        {mode === "payable" && (
          <Field label="فروشنده">
            <PersonPicker label="فروشنده" value={person} onChange={setPerson} />
          </Field>
        )}
        {mode === "account" && (
          <Field label="حساب مقابل">
            <Select value={accountId} onChange={(e) => setAccountId(e.target.value)}>
              <AccountOptions />
            </Select>
            <AccountsFailure />
          </Field>
        )}
        {mode === "opening" && (
          <Field label="استهلاک انباشته تا امروز">
            <MoneyInput value={openingAccum} onValueChange={setOpeningAccum} />
          </Field>
        )}
      </div>
    </FormDialog>
  );
}

export function DisposeDialog({ asset, onClose }: { asset: FixedAsset; onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const [type, setType] = useState<"sale" | "scrap">("sale");
  const [date, setDate] = useState(todayIso);
  const [amount, setAmount] = useState<bigint | null>(null);
  const [buyer, setBuyer] = useState<Person | null>(null);
  const [accountId, setAccountId] = useState("");

  const submit = async () => {
    const answer = await apiRequest<{ gain: string | number }>(`/fixed-assets/${encodeURIComponent(asset.id)}/dispose`, {
      method: "POST",
      body: { type, date, amount: amount ?? 0n, personId: buyer?.id ?? null, accountId: accountId || null },
    });
    toast(
      toAmount(answer.gain) >= 0n ? "واگذاری ثبت شد (سود فروش دارایی)" : "واگذاری ثبت شد (زیان فروش دارایی)",
      "success",
    );
    await qc.invalidateQueries({ queryKey: assetKeys.assets });
  };

  return (
    <FormDialog open onClose={onClose} title={`فروش یا اسقاط: ${asset.name}`} submitLabel="ثبت واگذاری" successMessage={null} onSubmit={submit}>
      <div className="grid gap-3">
        <Field label="نوع">
          <Select value={type} onChange={(e) => setType(e.target.value as "sale" | "scrap")}>
            <option value="sale">فروش</option>
            <option value="scrap">اسقاط</option>
          </Select>
        </Field>
        <Field label="تاریخ واگذاری">
          <DateInput value={date} onValueChange={(v) => v && setDate(v)} />
        </Field>
        <Field label={type === "sale" ? "مبلغ فروش" : "مبلغ دریافتی بابت اسقاط (اختیاری)"}>
          <MoneyInput value={amount} onValueChange={setAmount} />
        </Field>
        {amount !== null && amount > 0n && (
          <>
            <Field label="خریدار (طلب)">
              <PersonPicker label="خریدار (طلب)" value={buyer} onChange={setBuyer} />
            </Field>
            {!buyer && (
              <Field label="یا حساب دریافت">
                <Select value={accountId} onChange={(e) => setAccountId(e.target.value)}>
                  <AccountOptions />
                </Select>
                <AccountsFailure />
              </Field>
            )}
          </>
        )}
        <p className="text-sm text-gray-600 dark:text-gray-300">
          استهلاک ماه‌های ثبت‌نشده تا تاریخ واگذاری و سود/زیان فروش در همان سند ثبت می‌شود.
        </p>
      </div>
    </FormDialog>
  );
}
