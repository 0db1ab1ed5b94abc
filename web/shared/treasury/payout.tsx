"use client";

import { useMemo } from "react";
import { Field, Select } from "@/frame/ui";
import { bankAccountLabel, TreasuryFailure, useTreasuryAccounts } from "@/shared/treasury";

/** Where one sum of money is paid from or received into. */
export interface PayoutSource {
  /** "cash": through a cash box; "transfer": through a bank account. */
  method: "cash" | "transfer";
  /** The chosen cash box, empty text while none is. */
  cashBoxId: string;
  /** The chosen bank account, empty text while none is. */
  bankAccountId: string;
}

/** Every caller starts from this. */
export const EMPTY_PAYOUT: PayoutSource = { method: "cash", cashBoxId: "", bankAccountId: "" };

/** True when the place the method names has been chosen. */
export function isPayoutComplete(source: PayoutSource): boolean {
  return source.method === "cash" ? source.cashBoxId !== "" : source.bankAccountId !== "";
}

/** The box still to choose, by its label ("صندوق" or "حساب بانکی"), or false when the source is complete. */
export function payoutMissing(source: PayoutSource): string | false {
  if (isPayoutComplete(source)) return false;
  return source.method === "cash" ? "صندوق" : "حساب بانکی";
}

/** The members every request sends: only the method's own id, the other null. */
export interface PayoutFields {
  method: PayoutSource["method"];
  cashBoxId: string | null;
  bankAccountId: string | null;
}

/**
 * The request members of a payout source. A value may still hold the id of the
 * other kind (changing the method keeps it); only the one the method names is
 * sent, so the money is never booked against a place the user moved away from.
 */
export function payoutFields(source: PayoutSource): PayoutFields {
  const cash = source.method === "cash";
  return {
    method: source.method,
    cashBoxId: cash && source.cashBoxId !== "" ? source.cashBoxId : null,
    bankAccountId: !cash && source.bankAccountId !== "" ? source.bankAccountId : null,
  };
}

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
