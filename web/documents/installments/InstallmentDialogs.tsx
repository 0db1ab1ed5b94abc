"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { percentToBp, readTypedNumber, toPersianDigits, divRound } from "@/framework/value";
import { apiRequest, errorText } from "@/frame/api";
import { Field, FormDialog, LoadingState, NumberInput, useToast } from "@/frame/ui";
import { installmentKeys, installmentSettingsQuery } from "./queries";

const percentText = (bp: number) => toPersianDigits(String(bp / 100));

export function SettingsDialog({ onClose }: { onClose: () => void }) {
  const toast = useToast();
  const queryClient = useQueryClient();
  const settings = useQuery(installmentSettingsQuery());
  const [edited, setEdited] = useState<{ markup?: string; penalty?: string; grace?: string }>({});
  const s = settings.data;
  const markup = edited.markup ?? (s ? percentText(s.markupBpPerMonth) : "");
  const penalty = edited.penalty ?? (s ? percentText(s.penaltyBpPerMonth) : "");
  const grace = edited.grace ?? (s ? toPersianDigits(String(s.graceDays)) : "");

  const save = async () => {
    // Every value must be read; an unreadable one is refused here, never sent as null.
    const readings = [readTypedNumber(markup, "rate"), readTypedNumber(penalty, "rate"), readTypedNumber(grace, "measure")];
    const refused = readings.find((r) => !r.ok || r.value === null);
    if (refused) {
      toast(refused.ok ? "همه مقادیر را وارد کنید" : refused.error, "error");
      return false;
    }
    const [m, p, g] = readings as { ok: true; value: bigint; text: string }[];
    await apiRequest("/installments/settings", {
      method: "PUT",
      body: { markupBpPerMonth: percentToBp(m.text), penaltyBpPerMonth: percentToBp(p.text), graceDays: Number(divRound(g.value, 1_000_000n)) },
    });
    await queryClient.invalidateQueries({ queryKey: installmentKeys.settings });
  };

  return (
    <FormDialog open onClose={onClose} title="تنظیمات اقساط" submitDisabled={!s} successMessage="تنظیمات اقساط ذخیره شد" onSubmit={save}>
      {!s ? (
        settings.isError ? (
          <p role="alert" className="text-sm text-red-600">
            {errorText(settings.error)}
          </p>
        ) : (
          <LoadingState />
        )
      ) : (
        <div className="space-y-3">
          <Field label="کارمزد فروش اقساطی (درصد در ماه، روی مانده بعد از پیش‌پرداخت)">
            <NumberInput rule="rate" text={markup} onTextChange={(t) => setEdited((e) => ({ ...e, markup: t }))} />
          </Field>
          <Field label="جریمه دیرکرد (درصد در ماه، به نسبت روز)">
            <NumberInput rule="rate" text={penalty} onTextChange={(t) => setEdited((e) => ({ ...e, penalty: t }))} />
          </Field>
          <Field label="مهلت بدون جریمه (روز)">
            <NumberInput rule="measure" text={grace} onTextChange={(t) => setEdited((e) => ({ ...e, grace: t }))} />
          </Field>
        </div>
      )}
    </FormDialog>
  );
}
