"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { serviceRialOrZero, toPersianDigits } from "@/framework/value";
import { FormDialog, Money, useFormState, useRefusalScope, type FormField } from "@/frame/ui";
import { SettlementDialog, serializePayments, useSettlementSubmit, type PaymentLine } from "@/shared/settlement";
import { refundTicketRequest, ticketsWritten } from "./queries";
import type { Ticket } from "./types";

/** The refund's two amounts; an emptied box counts as 0. */
interface RefundForm {
  penalty: bigint | null;
  fee: bigint | null;
}

/** What is left of the fare for the customer once the penalty and the fee are taken. */
const refundableOf = (fare: bigint, v: RefundForm) => fare - (v.penalty ?? 0n) - (v.fee ?? 0n);

function refundFields(ticket: Ticket, fare: bigint, valid: boolean): FormField<RefundForm>[] {
  return [
    {
      kind: "custom",
      key: "prices",
      render: () => (
        <p className="text-sm text-gray-600 dark:text-gray-300">
          نرخ تأمین‌کننده <Money value={fare} />، قیمت فروش <Money value={ticket.price} />
        </p>
      ),
    },
    { kind: "money", name: "penalty", label: "جریمه استرداد تأمین‌کننده" },
    { kind: "money", name: "fee", label: "کارمزد استرداد آژانس" },
    {
      kind: "custom",
      key: "refundable",
      render: ({ values }) => (
        <p className="text-sm" data-testid="refundable">
          قابل استرداد به مشتری:{" "}
          {valid ? (
            <Money value={refundableOf(fare, values)} className="font-bold" />
          ) : (
            <span className="font-bold text-red-600 dark:text-red-400">نامعتبر</span>
          )}
        </p>
      ),
    },
  ];
}

/**
 * The refund of an issued ticket: the supplier's penalty and the agency's
 * refund fee; what is left of the fare either stays on the customer's account
 * or is paid out through the settlement dialog.
 */
export function RefundTicketDialog({ ticket, onClose }: { ticket: Ticket; onClose: () => void }) {
  const queryClient = useQueryClient();
  const form = useFormState<RefundForm>({ penalty: 0n, fee: 0n });
  // The dialog's boxes report a text they cannot read here: the amount then reads "نامعتبر".
  const refusals = useRefusalScope();
  const [paying, setPaying] = useState(false);

  const number = toPersianDigits(ticket.number);
  const fare = serviceRialOrZero(ticket.fare);
  const readable = !refusals.refused;
  const refundable = refundableOf(fare, form.values);
  const valid = readable && refundable >= 0n;

  const refund = useSettlementSubmit({
    request: (payout?: PaymentLine[]) =>
      refundTicketRequest(ticket.id, {
        penalty: (form.values.penalty ?? 0n).toString(),
        fee: (form.values.fee ?? 0n).toString(),
        ...(payout ? { payout: serializePayments(payout) } : {}),
      }),
    success: `استرداد بلیت ${number} ثبت شد`,
    onDone: () => {
      void ticketsWritten(queryClient);
      setPaying(false);
      onClose();
    },
    onFailed: () => setPaying(false),
  });
  const sending = refund.busy;

  return (
    <>
      <FormDialog
        open
        onClose={onClose}
        title={`استرداد بلیت ${number} — ${ticket.customer}`}
        submitLabel="ثبت و پرداخت"
        form={form}
        fields={refundFields(ticket, fare, valid)}
        refusals={refusals}
        submitDisabled={!valid || refundable <= 0n}
        submitDisabledReason={
          !readable
            ? "مبلغ جریمه و کارمزد را اصلاح کنید"
            : refundable < 0n
              ? "جریمه و کارمزد بیش از نرخ بلیت است"
              : refundable === 0n
                ? "مبلغی برای استرداد نمی‌ماند"
                : undefined
        }
        busy={sending}
        successMessage={null}
        onSubmit={() => {
          setPaying(true);
          return false;
        }}
        secondaryActions={[{ label: "ثبت (مانده در حساب مشتری)", variant: "outline", disabled: !valid, onClick: () => void refund.submit() }]}
      />
      <SettlementDialog
        open={paying}
        total={refundable > 0n ? refundable : 0n}
        allowCredit={false}
        allowInstallments={false}
        title={`پرداخت استرداد بلیت ${number}`}
        busy={sending}
        onClose={() => setPaying(false)}
        onConfirm={(lines) => void refund.submit(lines)}
      />
    </>
  );
}
