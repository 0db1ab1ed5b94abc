"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { Field, FormDialog, MoneyInput, NumberInput } from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import { SettleFormDialog } from "@/shared/settlement";
import { formatMoney, joinParts, readCount } from "@/framework/value";
import { FUND_STATE_KEY } from "./queries";
import { type LoanFundState, rial, loanFee, type Loan } from "./model";

export function LoanDialog({ loan, state, onClose }: { loan: Loan; state: LoanFundState; onClose: () => void }) {
  const available = rial(state.available);
  const [amount, setAmount] = useState<bigint | null>(available > 0n ? available : null);
  const [countText, setCountText] = useState(String(state.s.installments ?? ""));
  const count = readCount(countText, { min: 0, empty: 0 });
  const n = count.ok ? count.value : 0;
  const fee = loanFee(amount, state.s.feeBp);
  const monthly = amount === null ? 0n : amount / BigInt(Math.max(1, n));
  const ready = amount !== null && amount > 0n && amount <= available && n >= 1;
  const name = loan.member.name;

  return (
    <SettleFormDialog
      title={`وام قرض‌الحسنه — ${name}`}
      submitLabel="پرداخت"
      submitDisabled={!ready}
      missing={[amount === null && `مبلغ (قابل وام ${formatMoney(available)})`]}
      submitDisabledReason={
        amount !== null && (amount <= 0n || amount > available)
          ? { text: "مبلغ وام باید بیشتر از صفر و تا مانده قابل وام باشد", field: `مبلغ (قابل وام ${formatMoney(available)})` }
          : n < 1
            ? { text: "«تعداد اقساط» را اصلاح کنید", field: "تعداد اقساط" }
            : undefined
      }
      onClose={onClose}
      settle={{
        total: (amount ?? 0n) - fee,
        allowCredit: false,
        title: `پرداخت وام ${name}`,
        path: "/sandogh/loans",
        body: { memberId: loan.member.id, amount: (amount ?? 0n).toString(), installments: n, drawId: loan.drawId },
        member: "payments",
        success: `وام ${name} پرداخت شد`,
        invalidate: [FUND_STATE_KEY],
      }}
    >
      <Field label={`مبلغ (قابل وام ${formatMoney(available)})`}>
        <MoneyInput data-autofocus value={amount} onValueChange={setAmount} />
      </Field>
      <Field label="تعداد اقساط">
        <NumberInput text={countText} onTextChange={(t) => setCountText(t)} />
      </Field>
      <p className="text-sm" data-testid="loan-preview">
        {joinParts([
          `قسط ماهانه حدود ${formatMoney(monthly)}`,
          fee > 0n && `کارمزد ${formatMoney(fee)} (کسر از مبلغ پرداختی)`,
        ])}
      </p>
    </SettleFormDialog>
  );
}

export function MemberDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const [person, setPerson] = useState<Person | null>(null);
  const [sharesText, setSharesText] = useState("1");
  const shares = readCount(sharesText, { min: 0, empty: 0 });
  const ready = person !== null && shares.ok && shares.value >= 1;
  return (
    <FormDialog
      open
      onClose={onClose}
      title="عضو جدید"
      submitLabel="ثبت"
      submitDisabled={!ready}
      missing={[person === null && "شخص"]}
      submitDisabledReason={!(shares.ok && shares.value >= 1) ? { text: "«تعداد سهم» دست‌کم یک است", field: "تعداد سهم" } : undefined}
      successMessage="عضو ثبت شد"
      onSubmit={async () => {
        if (!ready || !shares.ok) return false;
        await apiRequest("/sandogh/members", { method: "POST", body: { personId: person.id, shares: shares.value } });
        await invalidateAfterWrite(qc, FUND_STATE_KEY);
      }}
    >
      <Field label="شخص">
        <PersonPicker label="شخص" value={person} onChange={setPerson} />
      </Field>
      <Field label="تعداد سهم">
        <NumberInput text={sharesText} onTextChange={(t) => setSharesText(t)} />
      </Field>
    </FormDialog>
  );
}
