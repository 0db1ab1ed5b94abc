"use client";

import { useFormState } from "@/frame/ui";
import { SettleFormDialog } from "@/shared/settlement";
import { SETTLE_KIND_LABEL, type DriverSettleKind, type FreightDriver } from "./model";
import { settleDriverSettlement } from "./queries";
import { serviceRialOrZero } from "@/framework/value";

export function SettleDialog({ driver, kind, onClose }: { driver: FreightDriver; kind: DriverSettleKind; onClose: () => void }) {
  const balance = serviceRialOrZero(driver.balance);
  const form = useFormState<{ amount: bigint | null }>({ amount: kind === "advance" ? null : balance < 0n ? -balance : balance });
  const amount = form.values.amount;
  const title = `${SETTLE_KIND_LABEL[kind]} — ${driver.name}`;
  const ready = amount !== null && amount !== 0n;
  return (
    <SettleFormDialog
      title={title}
      submitLabel="ادامه"
      form={form}
      fields={[{ kind: "money", name: "amount", label: "مبلغ" }]}
      submitDisabled={!ready}
      missing={[amount === null && "مبلغ"]}
      submitDisabledReason={amount === 0n ? { text: "«مبلغ» باید بیشتر از صفر باشد", field: "مبلغ" } : undefined}
      onClose={onClose}
      settle={
        amount === null
          ? null
          : {
              total: amount,
              allowCredit: false,
              title,
              write: settleDriverSettlement(driver.id, kind),
              success: `${SETTLE_KIND_LABEL[kind]} ثبت شد`,
            }
      }
    />
  );
}
