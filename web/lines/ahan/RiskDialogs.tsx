"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { Check, Field, FormDialog, Input, MoneyInput, RecordView } from "@/frame/ui";
import { atLeastOne } from "./shared";
import { ahanSettingsQuery, saveSteelSettings, type SteelSettings } from "./queries";
import { readServiceRial } from "@/framework/value";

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
    await saveSteelSettings(qc, current);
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
      <RecordView query={settings}>
        {() =>
          current && (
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
              <Check
                label="چک‌های وصول‌نشده جزو تعهد مشتری حساب شود"
                checked={current.risk.includeCheques}
                onCheckedChange={(includeCheques) => edit((s) => ({ ...s, risk: { ...s.risk, includeCheques } }))}
              />
              <Field label="اجرت هر برش">
                <MoneyInput
                  value={readServiceRial(current.cutFee)}
                  onValueChange={(v) => edit((s) => ({ ...s, cutFee: v === null ? "0" : v.toString() }))}
                />
              </Field>
            </div>
          )
        }
      </RecordView>
    </FormDialog>
  );
}
