"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { invalidateAfterWrite } from "@/frame/api";
import { Button, ErrorState, Field, Input, MoneyInput, FormDialog } from "@/frame/ui";
import { EMPTY_PAYOUT, PayoutSourcePicker, isPayoutComplete, payoutMissing, type PayoutSource } from "@/shared/treasury/payout";
import { useMoneySubmission, sendKeyed } from "@/shared/settlement";
import { PersonPicker, type Person } from "@/shared/lookups";
import { expenseCategoriesQuery, simpleKeys } from "./queries";
import { simpleMoneyLine, simpleRecordRequest, type SimpleRecordMode as Mode } from "./records";

export function MoneyDialog({ mode, onClose }: { mode: Mode; onClose: () => void }) {
  const qc = useQueryClient();
  const submission = useMoneySubmission();
  const [person, setPerson] = useState<Person | null>(null);
  const [category, setCategory] = useState<string | null>(null);
  const [amount, setAmount] = useState<bigint | null>(null);
  const [source, setSource] = useState<PayoutSource>(EMPTY_PAYOUT);
  const [description, setDescription] = useState("");
  const categories = useQuery({
    ...expenseCategoriesQuery(),
    enabled: mode === "expense",
  });
  const expense = mode === "expense";
  const ready = amount !== null && amount > 0n && isPayoutComplete(source) && (expense ? category !== null : person !== null);

  const close = () => { submission.reset(); onClose(); };
  const submit = async () => {
    if (!ready || amount === null) return false;
    const request = simpleRecordRequest(mode, { categoryKey: category, personId: person?.id, description, line: simpleMoneyLine(amount, source) });
    await submission.attempt(request, sendKeyed);
    void invalidateAfterWrite(qc, simpleKeys.today);
  };

  const title = expense ? "برای چه هزینه کردید؟" : mode === "receipt" ? "از چه کسی پول گرفتید؟" : "به چه کسی پول دادید؟";
  return (
    <FormDialog open onClose={close} title={title} submitLabel="ثبت" submitDisabled={!ready}
      missing={[
        expense ? category === null && "دسته هزینه" : person === null && (mode === "receipt" ? "از" : "به"),
        amount === null && "چقدر؟ (ریال)",
        payoutMissing(source),
      ]}
      submitDisabledReason={amount !== null && amount <= 0n ? { text: "مبلغ باید بیشتر از صفر باشد", field: "چقدر؟ (ریال)" } : undefined}
      successMessage={expense ? "هزینه ثبت شد" : "ثبت شد"} onSubmit={submit}>
      <div className="space-y-3">
        {expense ? (
          categories.isError ? <ErrorState error={categories.error} onRetry={() => void categories.refetch()} /> : (
            <div className="flex flex-wrap gap-2">
              {(categories.data ?? []).map((c) => (
                <Button key={c.key} size="sm" variant={category === c.key ? "primary" : "secondary"} aria-pressed={category === c.key}
                  onClick={() => setCategory(c.key)}>{c.title}</Button>
              ))}
            </div>
          )
        ) : (
          <Field label={mode === "receipt" ? "از" : "به"}>
            <PersonPicker label={mode === "receipt" ? "از" : "به"} value={person} onChange={setPerson} />
          </Field>
        )}
        <Field label="چقدر؟ (ریال)"><MoneyInput value={amount} onValueChange={setAmount} /></Field>
        <PayoutSourcePicker value={source} onChange={setSource} />
        <Field label="توضیح (اختیاری)"><Input value={description} onChange={(e) => setDescription(e.target.value)} /></Field>
      </div>
    </FormDialog>
  );
}
