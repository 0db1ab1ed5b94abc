"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { Field, FormDialog, Input, Money, MoneyInput } from "@/frame/ui";
import { rentalEngine, type RateUnit } from "@/framework/engines";
import { toPersianDigits } from "@/framework/value";
import { SettleAndPost, useSettlementSubmit, SettleFormDialog } from "@/shared/settlement";
import { amountOf, returnFigures, type Rental, type RentalUnit } from "./model";
import { handOverRental, pickupSettlement, rentalsWritten, returnRequest, returnSettlement, type ReturnBody } from "./queries";

export function HandOver({ rental, unit, onClose }: { rental: Rental; unit: RentalUnit | undefined; onClose: () => void }) {
  const qc = useQueryClient();
  const deposit = amountOf(unit?.deposit);

  if (deposit > 0n && rental.personId !== null && rental.personId !== undefined) {
    return (
      <SettleAndPost
        open
        onClose={onClose}
        total={deposit}
        allowCredit
        title={`ودیعه رزرو ${toPersianDigits(rental.number)}`}
        write={pickupSettlement(rental.id)}
        success="تحویل ثبت شد"
      />
    );
  }

  const confirm = async () => {
    await handOverRental(qc, rental.id);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`تحویل رزرو ${toPersianDigits(rental.number)}`}
      submitLabel="تأیید تحویل"
      onSubmit={confirm}
      successMessage="تحویل ثبت شد"
    >
      <p>{`${rental.customerName} — ${rental.unit}`}</p>
      {deposit > 0n && (
        <p className="mt-2 text-sm text-amber-800 dark:text-amber-300">
          برای دریافت ودیعه، مشتری باید در اشخاص ثبت شده باشد.
        </p>
      )}
    </FormDialog>
  );
}

interface ReturnAnswer {
  invoice: { number: string };
}

const returnedText = (answer: unknown) =>
  `بازگشت ثبت شد — فاکتور ${toPersianDigits((answer as ReturnAnswer).invoice?.number ?? "")}`;

export function ReturnFlow({ rental, unit, onClose }: { rental: Rental; unit: RentalUnit | undefined; onClose: () => void }) {
  const qc = useQueryClient();
  // The lateness is reckoned when the dialog opens.
  const [now] = useState(() => new Date());
  const [damages, setDamages] = useState<bigint | null>(null);
  const [note, setNote] = useState("");
  const figures = returnFigures(rental, unit, now, damages ?? 0n);
  const rateLabel = rentalEngine.RATE_LABEL[(unit?.rateUnit ?? "day") as RateUnit];
  const body: ReturnBody = {};
  if (damages !== null && damages > 0n) {
    body.damages = damages.toString();
    if (note.trim()) body.damagesNote = note.trim();
  }
  const registered = rental.personId !== null && rental.personId !== undefined;

  // A return that settles nothing still issues the invoice: it carries its key too.
  const direct = useSettlementSubmit({
    request: () => returnRequest(rental.id, body),
    success: returnedText,
    onDone: async () => {
      onClose();
      await rentalsWritten(qc);
    },
  });

  return (
    <>
      <SettleFormDialog
        onClose={onClose}
        title={`بازگشت ${rental.unit} — ${rental.customerName}`}
        submitLabel="ادامه"
        busy={direct.busy}
        instead={() => {
          if (figures.due !== 0n) return false;
          void direct.submit();
          return true;
        }}
        settle={
          figures.due !== 0n
            ? {
                total: figures.due > 0n ? figures.due : -figures.due,
                allowCredit: registered,
                title: figures.due > 0n ? "دریافت مانده اجاره" : "استرداد مازاد ودیعه",
                write: returnSettlement(rental.id, body, figures.due < 0n),
                success: returnedText,
              }
            : null
        }
      >
        <div className="flex flex-col gap-3 text-sm" data-testid="return-figures">
          <p>
            {"اجاره: "}
            <Money value={rental.amount} />
          </p>
          {figures.fee > 0n && (
            <p className="text-red-600 dark:text-red-400">
              {`جریمه تأخیر (${toPersianDigits(figures.lateUnits)} ${rateLabel}): `}
              <Money value={figures.fee} />
            </p>
          )}
          <Field label="خسارت">
            <MoneyInput aria-label="خسارت" value={damages} onValueChange={setDamages} />
          </Field>
          {damages !== null && damages > 0n && (
            <Field label="شرح خسارت">
              <Input aria-label="شرح خسارت" value={note} onChange={(e) => setNote(e.target.value)} />
            </Field>
          )}
          <p>
            {"جمع: "}
            <Money value={figures.total} />
            {"، ودیعه دریافتی: "}
            <Money value={rental.deposit} />
          </p>
          <p className="font-bold">
            {figures.due > 0n ? (
              <>
                {"قابل دریافت: "}
                <Money value={figures.due} />
              </>
            ) : figures.due < 0n ? (
              <>
                {"مازاد ودیعه (قابل استرداد): "}
                <Money value={-figures.due} />
              </>
            ) : (
              "تسویه است"
            )}
          </p>
        </div>
      </SettleFormDialog>
    </>
  );
}
