"use client";

import { useMemo } from "react";
import { Field, Select } from "@/frame/ui";
import { bankAccountLabel, TreasuryFailure, useTreasuryAccounts } from "@/shared/treasury";
import type { PayoutSource } from "./payoutModel";

export {
  EMPTY_PAYOUT,
  isPayoutComplete,
  payoutFields,
  payoutMissing,
  type PayoutFields,
  type PayoutSource,
} from "./payoutModel";

export interface PayoutSourcePickerProps {
  value: PayoutSource;
  onChange: (value: PayoutSource) => void;
  disabled?: boolean;
}

/** The choice between a cash box and a bank account, each of the active ones. */
export function PayoutSourcePicker({ value, onChange, disabled }: PayoutSourcePickerProps) {
  const accounts = useTreasuryAccounts();
  const boxes = useMemo(() => accounts.boxes.filter((b) => b.isActive), [accounts.boxes]);
  const banks = useMemo(() => accounts.banks.filter((b) => b.isActive), [accounts.banks]);
  return (
    <div className="grid gap-3 sm:grid-cols-2">
      <Field label="روش پرداخت">
        <Select
          value={value.method}
          disabled={disabled}
          onChange={(e) => onChange({ ...value, method: e.target.value === "transfer" ? "transfer" : "cash" })}
        >
          <option value="cash">نقد از صندوق</option>
          <option value="transfer">حواله/انتقال بانکی</option>
        </Select>
      </Field>
      {value.method === "cash" ? (
        <Field label="صندوق">
          <Select value={value.cashBoxId} disabled={disabled} onChange={(e) => onChange({ ...value, cashBoxId: e.target.value })}>
            <option value="">انتخاب کنید</option>
            {boxes.map((b) => (
              <option key={b.id} value={b.id}>
                {b.name}
              </option>
            ))}
          </Select>
        </Field>
      ) : (
        <Field label="حساب بانکی">
          <Select
            value={value.bankAccountId}
            disabled={disabled}
            onChange={(e) => onChange({ ...value, bankAccountId: e.target.value })}
          >
            <option value="">انتخاب کنید</option>
            {banks.map((b) => (
              <option key={b.id} value={b.id}>
                {bankAccountLabel(b)}
              </option>
            ))}
          </Select>
        </Field>
      )}
      <div className="empty:hidden sm:col-span-2">
        <TreasuryFailure accounts={accounts} />
      </div>
    </div>
  );
}
