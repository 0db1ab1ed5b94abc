"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { Button, FormDialog, RecordView, useFormState } from "@/frame/ui";
import { EMPTY_PAYOUT, PayoutSourcePicker, isPayoutComplete, payoutMissing, type PayoutSource } from "@/shared/treasury/payout";
import { useMoneySubmission, sendKeyed } from "@/shared/settlement";
import { personField, type Person } from "@/shared/lookups";
import { expenseCategoriesQuery, simpleRecordWritten } from "./queries";
import { simpleMoneyLine, simpleRecordRequest, type SimpleRecordMode as Mode } from "./records";

export function MoneyDialog({ mode, onClose }: { mode: Mode; onClose: () => void }) {
  const qc = useQueryClient();
  const submission = useMoneySubmission();
  const form = useFormState({ person: null as Person | null, category: null as string | null, amount: null as bigint | null, description: "" });
  const { person, category, amount } = form.values;
  const [source, setSource] = useState<PayoutSource>(EMPTY_PAYOUT);
  const categories = useQuery({
    ...expenseCategoriesQuery(),
    enabled: mode === "expense",
  });
  const expense = mode === "expense";
  const ready = amount !== null && amount > 0n && isPayoutComplete(source) && (expense ? category !== null : person !== null);

  const close = () => { submission.reset(); onClose(); };
  const submit = async ({ description }: typeof form.values) => {
    if (!ready || amount === null) return false;
    const request = simpleRecordRequest(mode, { categoryKey: category, personId: person?.id, description, line: simpleMoneyLine(amount, source) });
    await submission.attempt(request, sendKeyed);
    void simpleRecordWritten(qc);
  };

  const title = expense ? "برای چه هزینه کردید؟" : mode === "receipt" ? "از چه کسی پول گرفتید؟" : "به چه کسی پول دادید؟";
  const party = mode === "receipt" ? "از" : "به";
  return (
    <FormDialog open onClose={close} title={title} submitLabel="ثبت" submitDisabled={!ready}
      missing={[
        expense ? category === null && "دسته هزینه" : person === null && party,
        amount === null && "چقدر؟ (ریال)",
        payoutMissing(source),
      ]}
      submitDisabledReason={amount !== null && amount <= 0n ? { text: "مبلغ باید بیشتر از صفر باشد", field: "چقدر؟ (ریال)" } : undefined}
      successMessage={expense ? "هزینه ثبت شد" : "ثبت شد"}
      form={form}
      fields={[
        {
          kind: "custom",
          key: "category",
          hidden: !expense,
          render: (f) => (
            <RecordView query={categories}>
              {(list) => (
                <div className="flex flex-wrap gap-2">
                  {list.map((c) => (
                    <Button key={c.key} size="sm" variant={f.values.category === c.key ? "primary" : "secondary"} aria-pressed={f.values.category === c.key}
                      onClick={() => f.set("category", c.key)}>{c.title}</Button>
                  ))}
                </div>
              )}
            </RecordView>
          ),
        },
        personField<typeof form.values>("person", { label: party, hidden: expense }),
        { kind: "money", name: "amount", label: "چقدر؟ (ریال)" },
        { kind: "custom", key: "source", render: () => <PayoutSourcePicker value={source} onChange={setSource} /> },
        { kind: "text", name: "description", label: "توضیح (اختیاری)" },
      ]}
      onSubmit={submit}
    />
  );
}
