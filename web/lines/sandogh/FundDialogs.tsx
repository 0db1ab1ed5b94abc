"use client";

import { useQueryClient } from "@tanstack/react-query";
import { FormDialog, useFormState } from "@/frame/ui";
import { personField, type Person } from "@/shared/lookups";
import { SettleFormDialog } from "@/shared/settlement";
import { formatMoney, joinParts, readCount, serviceRialOrZero } from "@/framework/value";
import { addFundMember, loanSettlement } from "./queries";
import { type LoanFundState, loanFee, type Loan } from "./model";

export function LoanDialog({ loan, state, onClose }: { loan: Loan; state: LoanFundState; onClose: () => void }) {
  const available = serviceRialOrZero(state.available);
  const form = useFormState(() => ({ amount: (available > 0n ? available : null) as bigint | null, count: String(state.s.installments ?? "") }));
  const { amount, count: countText } = form.values;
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
        write: loanSettlement({ memberId: loan.member.id, amount: (amount ?? 0n).toString(), installments: n, drawId: loan.drawId }),
        success: `وام ${name} پرداخت شد`,
      }}
      form={form}
      fields={[
        { kind: "money", name: "amount", label: `مبلغ (قابل وام ${formatMoney(available)})`, autoFocus: true },
        { kind: "number", name: "count", label: "تعداد اقساط", rule: "count" },
      ]}
    >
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
  const form = useFormState({ person: null as Person | null, shares: "1" });
  const { person, shares: sharesText } = form.values;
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
        await addFundMember(qc, { personId: person.id, shares: shares.value });
      }}
      form={form}
      fields={[personField<typeof form.values>("person", { label: "شخص" }), { kind: "number", name: "shares", label: "تعداد سهم", rule: "count" }]}
    />
  );
}
