"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { Field, FormDialog, Input, LoadingState, ErrorState, MoneyInput } from "@/frame/ui";
import { AHAN_RISK_KEY, AHAN_SETTINGS_KEY, rials, atLeastOne, type SteelSettings } from "./shared";
import { ahanSettingsQuery } from "./queries";

export function SettingsDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const settings = useQuery(ahanSettingsQuery());
  const [edits, setEdits] = useState<SteelSettings | null>(null);
  const current = edits ?? settings.data ?? null;
  const edit = (change: (s: SteelSettings) => SteelSettings) => {
    if (current) setEdits(change(current));
  };
  const [bouncedText, setBouncedText] = useState<string | null>(null);
  const [overdueText, setOverdueText] = useState<string | null>(null);

  const save = async () => {
    if (!current) return false;
    await apiRequest("/ahan/settings", { method: "PUT", body: current });
    await invalidateAfterWrite(qc, AHAN_RISK_KEY, AHAN_SETTINGS_KEY);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="تنظیمات ریسک و برش"
      submitLabel="ذخیره"
      submitDisabled={!current}
      successMessage="تنظیمات ذخیره شد"
      onSubmit={save}
    >
      {!current ? (
        settings.isError ? (
          <ErrorState error={settings.error} onRetry={() => void settings.refetch()} />
        ) : (
          <LoadingState />
        )
      ) : (
        <div className="grid gap-3">
          <Field label="مسدود با این تعداد چک برگشتی در ۱۲ ماه">
            <Input
              dir="ltr"
              inputMode="numeric"
              value={bouncedText ?? String(current.risk.blockBounced)}
              onChange={(e) => {
                setBouncedText(e.target.value);
                const blockBounced = atLeastOne(e.target.value);
                edit((s) => ({ ...s, risk: { ...s.risk, blockBounced } }));
              }}
            />
          </Field>
          <Field label="مسدود با معوق بیش از (روز)">
            <Input
              dir="ltr"
              inputMode="numeric"
              value={overdueText ?? String(current.risk.blockOverdueDays)}
              onChange={(e) => {
                setOverdueText(e.target.value);
                const blockOverdueDays = atLeastOne(e.target.value);
                edit((s) => ({ ...s, risk: { ...s.risk, blockOverdueDays } }));
              }}
            />
          </Field>
          <label className="flex items-center gap-2 text-sm">
            <input
              type="checkbox"
              checked={current.risk.includeCheques}
              onChange={(e) => {
                const includeCheques = e.target.checked;
                edit((s) => ({ ...s, risk: { ...s.risk, includeCheques } }));
              }}
            />
            چک‌های وصول‌نشده جزو تعهد مشتری حساب شود
          </label>
          <Field label="اجرت هر برش">
            <MoneyInput
              value={rials(current.cutFee)}
              onValueChange={(v) => edit((s) => ({ ...s, cutFee: v === null ? "0" : v.toString() }))}
            />
          </Field>
        </div>
      )}
    </FormDialog>
  );
}
