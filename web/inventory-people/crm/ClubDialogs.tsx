"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { Code, Field, FormDialog, todayIso, useFormState, ViewDialog } from "@/frame/ui";
import { formatMoney, groupByFour, type IsoDate } from "@/framework/value";
import { EMPTY_PAYOUT, isPayoutComplete, PayoutSourcePicker, payoutFields, payoutMissing, type PayoutSource } from "@/shared/treasury/payout";
import { useMoneySubmission, sendKeyed } from "@/shared/settlement";
import { PersonPicker, type Person } from "@/shared/lookups";
import { giftCardSaleRequest, giftCardsSold } from "./queries";

export function SaleDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const submission = useMoneySubmission();
  const form = useFormState<SaleForm>({ amount: null, expiresAt: null, buyer: null });
  const [source, setSource] = useState<PayoutSource>(EMPTY_PAYOUT);
  const [sold, setSold] = useState<{ code: string; amount: string } | null>(null);
  const { amount } = form.values;
  const ready = !!amount && amount > 0n && isPayoutComplete(source);
  const close = () => {
    submission.reset();
    onClose();
  };
  if (sold)
    return (
      <ViewDialog open onClose={close} title="فروش کارت هدیه">
        <div className="text-center">
          <p>کد کارت هدیه:</p>
          <p className="my-3 text-3xl font-bold">
            <Code>{groupByFour(sold.code)}</Code>
          </p>
          <p>{`${formatMoney(BigInt(sold.amount || "0"))} ریال`}</p>
        </div>
      </ViewDialog>
    );
  return (
    <FormDialog
      open
      onClose={close}
      title="فروش کارت هدیه"
      submitLabel="صدور کارت"
      submitDisabled={!ready}
      missing={[!amount && "مبلغ کارت", payoutMissing(source)]}
      submitDisabledReason={amount !== null && amount <= 0n ? { text: "«مبلغ کارت» باید بیشتر از صفر باشد", field: "مبلغ کارت" } : undefined}
      form={form}
      fields={[
        { kind: "money", name: "amount", label: "مبلغ کارت" },
        { kind: "date", name: "expiresAt", label: "تاریخ انقضا (اختیاری)" },
        {
          // Captioned as optional, named for what it picks.
          kind: "custom",
          key: "buyer",
          render: ({ values, set }) => (
            <Field label="خریدار (اختیاری)">
              <PersonPicker label="خریدار کارت" value={values.buyer} onChange={(buyer) => set("buyer", buyer)} />
            </Field>
          ),
        },
      ]}
      onSubmit={async ({ amount, expiresAt, buyer }) => {
        const a = amount!.toString();
        // One key per sale, made at the first press and kept across retries.
        const card = await submission.attempt(
          giftCardSaleRequest({
            amount: a,
            expiresAt,
            personId: buyer?.id ?? null,
            date: todayIso(),
            lines: [{ ...payoutFields(source), amount: a }],
          }),
          sendKeyed<{ code: string; amount: string }>,
        );
        setSold(card);
        await giftCardsSold(qc);
        // The dialog stays open to show the card's code.
        return false;
      }}
    >
      <PayoutSourcePicker value={source} onChange={setSource} />
    </FormDialog>
  );
}

interface SaleForm {
  amount: bigint | null;
  expiresAt: IsoDate | null;
  buyer: Person | null;
}
