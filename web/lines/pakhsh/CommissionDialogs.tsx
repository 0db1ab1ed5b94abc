"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { Field, FormDialog, MoneyInput, SettingsDialog, NumberInput } from "@/frame/ui";
import { bpToPercentText } from "@/framework/value";
import { readRate, type CommissionSettings, type VisitorCommission } from "./model";
import { commissionSettingsQuery, loadCommissionSettings, pakhshKeys } from "./queries";

export function TargetDialog({
  visitor,
  month,
  monthLabel,
  onClose,
}: {
  visitor: VisitorCommission;
  month: string;
  monthLabel: string;
  onClose: () => void;
}) {
  const qc = useQueryClient();
  const [amount, setAmount] = useState<bigint | null>(null);
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`هدف فروش ${visitor.name} — ${monthLabel}`}
      submitLabel="ثبت"
      submitDisabled={amount === null}
      missing={[amount === null && "هدف فروش خالص ماه"]}
      successMessage="هدف ثبت شد"
      onSubmit={async () => {
        if (amount === null) return false;
        await apiRequest("/pakhsh/targets", {
          method: "PUT",
          body: { userId: visitor.userId, month, amount: amount.toString() },
        });
        await invalidateAfterWrite(qc, pakhshKeys.commissions);
      }}
    >
      <Field label="هدف فروش خالص ماه">
        <MoneyInput value={amount} onValueChange={setAmount} />
      </Field>
    </FormDialog>
  );
}

/** The settings form: every rate as the percentage text typed. */
export interface RatesForm {
  defaultRate: string;
  bonusRate: string;
  personal: Record<string, string>;
  /** The stored personal rates, kept for users the table does not show. */
  users: Record<string, number>;
}

export const seedRates = (s: CommissionSettings): RatesForm => ({
  defaultRate: bpToPercentText(s.defaultBp),
  bonusRate: bpToPercentText(s.targetBonusBp),
  personal: Object.fromEntries(Object.entries(s.users ?? {}).map(([id, bp]) => [id, bpToPercentText(bp)])),
  users: { ...(s.users ?? {}) },
});

/** The settings to store, or the first reader's message when a rate cannot be read. */
export function settingsOf(form: RatesForm, visitors: readonly VisitorCommission[]): CommissionSettings | string {
  const base = readRate(form.defaultRate);
  if (!base.ok) return base.error;
  const bonus = readRate(form.bonusRate);
  if (!bonus.ok) return bonus.error;
  const users = { ...form.users };
  for (const v of visitors) {
    const read = readRate(form.personal[v.userId] ?? "");
    if (!read.ok) return read.error;
    // An emptied personal rate gives the visitor the default again.
    if (read.bp === null) delete users[v.userId];
    else users[v.userId] = read.bp;
  }
  return { defaultBp: base.bp ?? 0, targetBonusBp: bonus.bp ?? 0, users };
}

export function CommissionSettingsDialog({
  open,
  visitors,
  onClose,
}: {
  open: boolean;
  visitors: readonly VisitorCommission[];
  onClose: () => void;
}) {
  const qc = useQueryClient();
  return (
    <SettingsDialog<CommissionSettings, RatesForm>
      open={open}
      onClose={onClose}
      title="تنظیمات پورسانت"
      queryKey={commissionSettingsQuery().queryKey}
      load={loadCommissionSettings}
      seed={seedRates}
      invalid={(form) => typeof settingsOf(form, visitors) === "string"}
      successMessage="تنظیمات پورسانت ذخیره شد"
      onSubmit={async (form) => {
        const settings = settingsOf(form, visitors);
        if (typeof settings === "string") return false;
        await apiRequest("/pakhsh/settings", { method: "PUT", body: settings });
        await invalidateAfterWrite(qc, pakhshKeys.commissions, commissionSettingsQuery().queryKey);
      }}
    >
      {(form, setForm) => (
        <div className="space-y-3">
          <Field label="پورسانت پیش‌فرض (درصد فروش خالص)">
            <NumberInput
              rule="linePercentBp"
              data-autofocus
              text={form.defaultRate}
              onTextChange={(t) => setForm((f) => ({ ...f, defaultRate: t }))}
            />
          </Field>
          <Field label="پاداش رسیدن به هدف (درصد فروش خالص)">
            <NumberInput
              rule="linePercentBp"
              text={form.bonusRate}
              onTextChange={(t) => setForm((f) => ({ ...f, bonusRate: t }))}
            />
          </Field>
          {visitors.map((v) => {
            const text = form.personal[v.userId] ?? "";
            return (
              <Field key={v.userId} label={`پورسانت اختصاصی ${v.name} (خالی = پیش‌فرض)`}>
                <NumberInput
                  rule="linePercentBp"
                  text={text}
                  onTextChange={(value) => setForm((f) => ({ ...f, personal: { ...f.personal, [v.userId]: value } }))}
                />
              </Field>
            );
          })}
        </div>
      )}
    </SettingsDialog>
  );
}
