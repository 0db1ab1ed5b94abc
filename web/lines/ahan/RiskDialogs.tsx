"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { Check, Field, FormDialog, MoneyInput, NumberInput, RecordView } from "@/frame/ui";
import { ahanSettingsQuery, saveSteelSettings, type SteelSettings } from "./queries";
import { readServiceRial, readTypedNumber } from "@/framework/value";

const BOUNCED = "مسدود با این تعداد چک برگشتی در ۱۲ ماه";
const OVERDUE = "مسدود با معوق بیش از (روز)";

/**
 * A rule count as typed: a whole number of at least 1 goes into the settings;
 * empty or 0 keeps the save shut (a rule of 0 would block every customer), and
 * a fraction or a word is refused by the box.
 */
const ruleCount = (text: string) => {
  const read = readTypedNumber(text, "count");
  return read.ok && read.value !== null && read.value > 0n ? Number(read.value) : null;
};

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

  const readable = (text: string | null) => text === null || readTypedNumber(text, "count").ok;
  const given = (text: string | null) => text === null || text.trim() !== "";
  const belowOne = (text: string | null, label: string) =>
    text !== null && given(text) && readable(text) && ruleCount(text) === null ? label : null;
  const zero = belowOne(bouncedText, BOUNCED) ?? belowOne(overdueText, OVERDUE);
  const ready = current !== null && given(bouncedText) && given(overdueText) && zero === null;

  const save = async () => {
    if (!current || !ready) return false;
    await saveSteelSettings(qc, current);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="تنظیمات ریسک و برش"
      submitLabel="ذخیره"
      submitDisabled={!ready}
      missing={[!given(bouncedText) && BOUNCED, !given(overdueText) && OVERDUE]}
      submitDisabledReason={zero ? { text: `«${zero}» دست‌کم ۱ است`, field: zero } : undefined}
      successMessage="تنظیمات ذخیره شد"
      onSubmit={save}
    >
      <RecordView query={settings}>
        {() =>
          current && (
            <div className="grid gap-3">
              <Field label={BOUNCED}>
                <NumberInput
                  rule="count"
                  text={bouncedText ?? String(current.risk.blockBounced)}
                  onTextChange={(text) => {
                    setBouncedText(text);
                    const blockBounced = ruleCount(text);
                    if (blockBounced !== null) edit((s) => ({ ...s, risk: { ...s.risk, blockBounced } }));
                  }}
                />
              </Field>
              <Field label={OVERDUE}>
                <NumberInput
                  rule="count"
                  text={overdueText ?? String(current.risk.blockOverdueDays)}
                  onTextChange={(text) => {
                    setOverdueText(text);
                    const blockOverdueDays = ruleCount(text);
                    if (blockOverdueDays !== null) edit((s) => ({ ...s, risk: { ...s.risk, blockOverdueDays } }));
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
