"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { Field, FormDialog, Money, MoneyInput, useToast } from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { rialsOrZero } from "@/archetypes/shared/lineKit";
import { BONAKDAR_PARTNERS_KEY } from "./queries";
import { type TradePartner } from "./model";

export function NetDialog({ partner, onClose }: { partner: TradePartner; onClose: () => void }) {
  const qc = useQueryClient();
  const nettable = rialsOrZero(partner.nettable);
  const [amount, setAmount] = useState<bigint | null>(nettable);
  const ready = amount !== null && amount > 0n && amount <= nettable;
  const toast = useToast();

  const save = async () => {
    const answer = await apiRequest<{ voucherNumber: string | number }>(`/bonakdar/partners/${partner.id}/net`, {
      method: "POST",
      body: { amount: (amount ?? 0n).toString() },
    });
    await invalidateAfterWrite(qc, BONAKDAR_PARTNERS_KEY);
    toast(`تهاتر با سند ${toPersianDigits(answer?.voucherNumber ?? "")} ثبت شد`, "success");
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`تهاتر — ${partner.displayName}`}
      submitLabel="ثبت تهاتر"
      submitDisabled={!ready}
      missing={[amount === null && "مبلغ تهاتر"]}
      submitDisabledReason={
        amount !== null && (amount <= 0n || amount > nettable)
          ? { text: "«مبلغ تهاتر» باید بیشتر از صفر و تا مانده قابل تهاتر باشد", field: "مبلغ تهاتر" }
          : undefined
      }
      successMessage={null}
      onSubmit={save}
    >
      <p className="mb-3 text-sm">
        {"طلب ما "}
        <Money value={partner.receivable} />
        {"، بدهی ما "}
        <Money value={partner.payable} />
        {"، حداکثر قابل تهاتر "}
        <Money value={partner.nettable} className="font-bold" />
      </p>
      <Field label="مبلغ تهاتر">
        <MoneyInput value={amount} onValueChange={setAmount} />
      </Field>
    </FormDialog>
  );
}
