"use client";

import { useQuery, useQueryClient } from "@tanstack/react-query";
import { percentToBp, readTypedNumber, toPersianDigits, divRound } from "@/framework/value";
import { errorText } from "@/frame/api";
import { FormDialog, LoadingState, useFormFilledFrom, useFormState, useToast, type FormField } from "@/frame/ui";
import { installmentSettingsQuery, saveInstallmentSettings } from "./queries";
import type { InstallmentSettings } from "./terms";

const percentText = (bp: number) => toPersianDigits(String(bp / 100));

/** The settings as typed. */
interface SettingsForm {
  markup: string;
  penalty: string;
  grace: string;
}

const formOf = (s: InstallmentSettings): SettingsForm => ({
  markup: percentText(s.markupBpPerMonth),
  penalty: percentText(s.penaltyBpPerMonth),
  grace: toPersianDigits(String(s.graceDays)),
});

function settingsFields(loaded: boolean): FormField<SettingsForm>[] {
  return [
    { kind: "number", name: "markup", label: "کارمزد فروش اقساطی (درصد در ماه، روی مانده بعد از پیش‌پرداخت)", rule: "rate", hidden: !loaded },
    { kind: "number", name: "penalty", label: "جریمه دیرکرد (درصد در ماه، به نسبت روز)", rule: "rate", hidden: !loaded },
    { kind: "number", name: "grace", label: "مهلت بدون جریمه (روز)", rule: "measure", hidden: !loaded },
  ];
}

export function SettingsDialog({ onClose }: { onClose: () => void }) {
  const toast = useToast();
  const queryClient = useQueryClient();
  const settings = useQuery(installmentSettingsQuery());
  const s = settings.data;
  const form = useFormState<SettingsForm>({ markup: "", penalty: "", grace: "" });
  // The boxes show nothing until the settings come, then start from them.
  const filled = useFormFilledFrom(form, s, formOf);

  const save = async () => {
    const { markup, penalty, grace } = form.values;
    // Every value must be read; an unreadable one is refused here, never sent as null.
    const readings = [readTypedNumber(markup, "rate"), readTypedNumber(penalty, "rate"), readTypedNumber(grace, "measure")];
    const refused = readings.find((r) => !r.ok || r.value === null);
    if (refused) {
      toast(refused.ok ? "همه مقادیر را وارد کنید" : refused.error, "error");
      return false;
    }
    const [m, p, g] = readings as { ok: true; value: bigint; text: string }[];
    await saveInstallmentSettings(queryClient, {
      markupBpPerMonth: percentToBp(m.text),
      penaltyBpPerMonth: percentToBp(p.text),
      graceDays: Number(divRound(g.value, 1_000_000n)),
    });
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="تنظیمات اقساط"
      form={form}
      fields={settingsFields(s !== undefined && filled)}
      submitDisabled={!s}
      successMessage="تنظیمات اقساط ذخیره شد"
      onSubmit={save}
    >
      {/* Inside the dialog, a line with no retry: closing and opening it again asks anew. */}
      {!s &&
        (settings.isError ? (
          <p role="alert" className="text-sm text-red-600">
            {errorText(settings.error)}
          </p>
        ) : (
          <LoadingState />
        ))}
    </FormDialog>
  );
}
