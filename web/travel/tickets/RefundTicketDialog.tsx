"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { toPersianDigits } from "@/framework/value";
import { Field, Money, MoneyInput, readMoneyText, FormDialog } from "@/frame/ui";
import { SettlementDialog, serializePayments, useSettlementSubmit, type PaymentLine } from "@/shared/settlement";
import { TICKETS_KEY, rialOf, type Ticket, type TicketRefund } from "./types";

/** One refund money field: an emptied box counts as 0, a text it refused is held as refused. */
interface Amount {
  value: bigint | null;
  refused: boolean;
}

const ZERO: Amount = { value: 0n, refused: false };

function RefundAmount({
  label,
  amount,
  onChange,
}: {
  label: string;
  amount: Amount;
  onChange: (update: (a: Amount) => Amount) => void;
}) {
  return (
    <Field label={label}>
      <MoneyInput
        aria-label={label}
        value={amount.value}
        // The box reports a refused text as null, like an empty one; tell them apart here.
        onInput={(e) => {
          const refused = readMoneyText(e.currentTarget.value, false).error !== null;
          onChange((a) => ({ ...a, refused }));
        }}
        onValueChange={(value) => onChange((a) => ({ ...a, value }))}
      />
    </Field>
  );
}

/**
 * The refund of an issued ticket: the supplier's penalty and the agency's
 * refund fee; what is left of the fare either stays on the customer's account
 * or is paid out through the settlement dialog.
 */
export function RefundTicketDialog({ ticket, onClose }: { ticket: Ticket; onClose: () => void }) {
  const queryClient = useQueryClient();
  const [penalty, setPenalty] = useState<Amount>(ZERO);
  const [fee, setFee] = useState<Amount>(ZERO);
  const [paying, setPaying] = useState(false);

  const number = toPersianDigits(ticket.number);
  const fare = rialOf(ticket.fare);
  const readable = !penalty.refused && !fee.refused;
  const refundable = fare - (penalty.value ?? 0n) - (fee.value ?? 0n);
  const valid = readable && refundable >= 0n;

  const refund = useSettlementSubmit({
    request: (payout?: PaymentLine[]) => {
      const body: Omit<TicketRefund, "opId"> = {
        penalty: (penalty.value ?? 0n).toString(),
        fee: (fee.value ?? 0n).toString(),
        ...(payout ? { payout: serializePayments(payout) } : {}),
      };
      return { path: `/safar/tickets/${encodeURIComponent(ticket.id)}/refund`, body };
    },
    success: `استرداد بلیت ${number} ثبت شد`,
    onDone: () => {
      void queryClient.invalidateQueries({ queryKey: TICKETS_KEY });
      void queryClient.invalidateQueries({ queryKey: ["dashboard"] });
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
      >
        <div className="flex flex-col gap-3">
          <p className="text-sm text-gray-600 dark:text-gray-300">
            نرخ تأمین‌کننده <Money value={fare} />، قیمت فروش <Money value={ticket.price} />
          </p>
          <RefundAmount label="جریمه استرداد تأمین‌کننده" amount={penalty} onChange={setPenalty} />
          <RefundAmount label="کارمزد استرداد آژانس" amount={fee} onChange={setFee} />
          <p className="text-sm" data-testid="refundable">
            قابل استرداد به مشتری:{" "}
            {valid ? (
              <Money value={refundable} className="font-bold" />
            ) : (
              <span className="font-bold text-red-600 dark:text-red-400">نامعتبر</span>
            )}
          </p>
        </div>
      </FormDialog>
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
