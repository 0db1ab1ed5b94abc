"use client";

import { useState } from "react";
import { Field, MoneyInput } from "@/frame/ui";
import { SettleFormDialog } from "@/shared/settlement";
import { rialsOrZero } from "@/archetypes/shared/lineKit";
import { DRIVERS_KEY, SETTLE_KIND_LABEL, type DriverSettleKind, type FreightDriver } from "./model";

export function SettleDialog({ driver, kind, onClose }: { driver: FreightDriver; kind: DriverSettleKind; onClose: () => void }) {
  const balance = rialsOrZero(driver.balance);
  const [amount, setAmount] = useState<bigint | null>(kind === "advance" ? null : balance < 0n ? -balance : balance);
  const title = `${SETTLE_KIND_LABEL[kind]} — ${driver.name}`;
  const ready = amount !== null && amount !== 0n;
  return (
    <SettleFormDialog
      title={title}
      submitLabel="ادامه"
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
              path: `/barbari/drivers/${encodeURIComponent(driver.id)}/settle`,
              body: { kind },
              member: "payments",
              success: `${SETTLE_KIND_LABEL[kind]} ثبت شد`,
              invalidate: [DRIVERS_KEY],
            }
      }
    >
      <Field label="مبلغ">
        <MoneyInput aria-label="مبلغ" value={amount} onValueChange={setAmount} />
      </Field>
    </SettleFormDialog>
  );
}
