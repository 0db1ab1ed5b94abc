"use client";

import { useQueryClient } from "@tanstack/react-query";
import { FormDialog, Money, useFormState, useToast } from "@/frame/ui";
import { toPersianDigits, serviceRialOrZero } from "@/framework/value";
import { netPartner } from "./queries";
import { type TradePartner } from "./model";

export function NetDialog({ partner, onClose }: { partner: TradePartner; onClose: () => void }) {
  const qc = useQueryClient();
  const nettable = serviceRialOrZero(partner.nettable);
  const form = useFormState<{ amount: bigint | null }>({ amount: nettable });
  const amount = form.values.amount;
  const ready = amount !== null && amount > 0n && amount <= nettable;
  const toast = useToast();

  const save = async () => {
    const answer = await netPartner(qc, partner.id, (amount ?? 0n).toString());
    toast(`تهاتر با سند ${toPersianDigits(answer?.voucherNumber ?? "")} ثبت شد`, "success");
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`تهاتر — ${partner.displayName}`}
      submitLabel="ثبت تهاتر"
      form={form}
      fields={[
        {
          kind: "custom",
          key: "balances",
          render: () => (
            <p className="mb-3 text-sm">
              {"طلب ما "}
              <Money value={partner.receivable} />
              {"، بدهی ما "}
              <Money value={partner.payable} />
              {"، حداکثر قابل تهاتر "}
              <Money value={partner.nettable} className="font-bold" />
            </p>
          ),
        },
        { kind: "money", name: "amount", label: "مبلغ تهاتر" },
      ]}
      submitDisabled={!ready}
      missing={[amount === null && "مبلغ تهاتر"]}
      submitDisabledReason={
        amount !== null && (amount <= 0n || amount > nettable)
          ? { text: "«مبلغ تهاتر» باید بیشتر از صفر و تا مانده قابل تهاتر باشد", field: "مبلغ تهاتر" }
          : undefined
      }
      successMessage={null}
      onSubmit={save}
    />
  );
}
