"use client";

import { useState } from "react";
import { Money, todayIso, FormDialog, useFormState } from "@/frame/ui";
import { toPersianDigits, type IsoDate } from "@/framework/value";
import { EMPTY_PAYOUT, isPayoutComplete, PayoutSourcePicker, payoutFields, payoutMissing, type PayoutSource } from "@/shared/treasury/payout";
import { useMoneySubmission, sendKeyed } from "@/shared/settlement";

export function PayDialog({ runId, unpaid, onClose, onPaid }: { runId: string; unpaid: bigint; onClose: () => void; onPaid: () => Promise<void> }) {
  const form = useFormState({ date: todayIso() as IsoDate | null });
  const [source, setSource] = useState<PayoutSource>(EMPTY_PAYOUT);
  const submission = useMoneySubmission();
  const close = () => {
    submission.reset();
    onClose();
  };
  return (
    <FormDialog
      open
      onClose={close}
      title="پرداخت خالص حقوق"
      submitLabel="پرداخت"
      submitDisabled={!form.values.date || !isPayoutComplete(source)}
      missing={[!form.values.date && "تاریخ پرداخت", payoutMissing(source)]}
      successMessage={(a) => `حقوق ${toPersianDigits((a as { count: number }).count)} نفر پرداخت شد`}
      form={form}
      fields={[
        {
          kind: "custom",
          key: "unpaid",
          render: () => (
            <p>
              مبلغ قابل پرداخت: <Money value={unpaid} />
            </p>
          ),
        },
        { kind: "date", name: "date", label: "تاریخ پرداخت" },
      ]}
      onSubmit={async ({ date }) => {
        // One key per payment, made at the first press and kept across retries.
        const a = await submission.attempt(
          { path: `/payroll/runs/${runId}/pay`, body: { date, ...payoutFields(source) } },
          sendKeyed<{ count: number }>,
        );
        await onPaid();
        return a;
      }}
    >
      <PayoutSourcePicker value={source} onChange={setSource} />
    </FormDialog>
  );
}
