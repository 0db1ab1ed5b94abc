"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest } from "@/frame/api";
import { FormDialog, todayIso, useFormState } from "@/frame/ui";
import { typedNumberOr, type IsoDate } from "@/framework/value";
import { EMPTY_PAYOUT, isPayoutComplete, PayoutSourcePicker, payoutFields, payoutMissing, type PayoutSource } from "@/shared/treasury/payout";
import { useMoneySubmission, sendKeyed } from "@/shared/settlement";
import { ACTIVITY_KINDS, activityBody } from "./model";
import { crmKeys } from "./queries";

export function ActivityDialog({ personId, onClose }: { personId: string; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState({ kind: "call", subject: "", body: "", dueAt: null as IsoDate | null });
  const { kind, subject } = form.values;
  const dated = kind === "task" || kind === "meeting";
  return (
    <FormDialog
      open
      onClose={onClose}
      title="ثبت پیگیری"
      submitLabel="ثبت"
      submitDisabled={subject.trim() === ""}
      missing={[subject.trim() === "" && "موضوع"]}
      successMessage="ثبت شد"
      form={form}
      fields={[
        { kind: "select", name: "kind", label: "نوع", options: Object.entries(ACTIVITY_KINDS).map(([value, label]) => ({ value, label })) },
        { kind: "text", name: "subject", label: "موضوع" },
        { kind: "textarea", name: "body", label: "توضیحات", rows: 3 },
        { kind: "date", name: "dueAt", label: "موعد / یادآوری", hidden: !dated },
      ]}
      onSubmit={async ({ kind, subject, body, dueAt }) => {
        await apiRequest("/crm/activities", { method: "POST", body: activityBody({ personId, kind, subject, body, dueAt }) });
        await qc.invalidateQueries({ queryKey: crmKeys.activities });
      }}
    />
  );
}

export function WalletDialog({ personId, onClose }: { personId: string; onClose: () => void }) {
  const qc = useQueryClient();
  const submission = useMoneySubmission();
  const form = useFormState({ amount: null as bigint | null });
  const [source, setSource] = useState<PayoutSource>(EMPTY_PAYOUT);
  const { amount } = form.values;
  const ready = !!amount && amount > 0n && isPayoutComplete(source);
  const close = () => {
    submission.reset();
    onClose();
  };
  return (
    <FormDialog
      open
      onClose={close}
      title="شارژ کیف پول"
      submitLabel="دریافت و شارژ"
      submitDisabled={!ready}
      missing={[!amount && "مبلغ", payoutMissing(source)]}
      submitDisabledReason={amount !== null && amount <= 0n ? { text: "«مبلغ» باید بیشتر از صفر باشد", field: "مبلغ" } : undefined}
      successMessage="کیف پول شارژ شد"
      form={form}
      fields={[{ kind: "money", name: "amount", label: "مبلغ" }]}
      onSubmit={async ({ amount }) => {
        // One key per top-up, made at the first press and kept across retries.
        await submission.attempt(
          {
            path: "/crm/wallet/topup",
            body: { personId, date: todayIso(), lines: [{ ...payoutFields(source), amount: amount!.toString() }] },
          },
          sendKeyed,
        );
        await qc.invalidateQueries({ queryKey: crmKeys.customer(personId) });
      }}
    >
      <PayoutSourcePicker value={source} onChange={setSource} />
    </FormDialog>
  );
}

export function PointsDialog({ personId, onClose }: { personId: string; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState({ kind: "bonus", points: "", description: "" });
  const { points: pointsText, description } = form.values;
  const points = typedNumberOr(pointsText, "signedCount", 0) ?? 0;
  return (
    <FormDialog
      open
      onClose={onClose}
      title="امتیاز هدیه یا اصلاح"
      submitLabel="ثبت"
      submitDisabled={points === 0 || description.trim() === ""}
      missing={[points === 0 && "امتیاز (منفی برای کسر)", description.trim() === "" && "شرح"]}
      successMessage="ثبت شد"
      form={form}
      fields={[
        {
          kind: "select",
          name: "kind",
          label: "نوع",
          options: [
            { value: "bonus", label: "هدیه (تولد، معرفی…)" },
            { value: "adjust", label: "اصلاح" },
          ],
        },
        { kind: "number", name: "points", label: "امتیاز (منفی برای کسر)", rule: "signedCount" },
        { kind: "text", name: "description", label: "شرح" },
      ]}
      onSubmit={async ({ kind, description }) => {
        await apiRequest("/crm/loyalty/adjust", { method: "POST", body: { personId, points, kind, description: description.trim() } });
        await qc.invalidateQueries({ queryKey: crmKeys.customer(personId) });
      }}
    />
  );
}
