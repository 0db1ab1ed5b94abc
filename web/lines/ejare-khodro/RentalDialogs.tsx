"use client";

import { useEffect, useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { Money, useFormState, type FormField } from "@/frame/ui";
import { toPersianDigits, serviceRialOrZero } from "@/framework/value";
import { useSettlementSubmit, SettleFormDialog } from "@/shared/settlement";
import { returnCharges, type FleetCar, type FleetRental } from "./model";
import { fleetWritten, handOverCar, pickupSettlement, returnRequest, returnSettlement, type PickupBody, type ReturnBody } from "./queries";
import { km, wholeOf } from "./fleetNumbers";

interface HandOverForm {
  kmOut: string;
  deposit: bigint | null;
  chequeNo: string;
  bank: string;
  chequeAmount: bigint | null;
}

const HAND_OVER_FIELDS: FormField<HandOverForm>[] = [
  { kind: "number", name: "kmOut", label: "کیلومتر تحویل", rule: "count", autoFocus: true },
  { kind: "money", name: "deposit", label: "ودیعه نقدی" },
  { kind: "code", name: "chequeNo", label: "شماره چک ضمانت (صیادی)" },
  { kind: "text", name: "bank", label: "بانک" },
  { kind: "money", name: "chequeAmount", label: "مبلغ چک" },
];

export function HandOverDialog({ rental, car, onClose }: { rental: FleetRental; car: FleetCar | undefined; onClose: () => void }) {
  const qc = useQueryClient();
  const carDeposit = serviceRialOrZero(car?.deposit);
  const form = useFormState<HandOverForm>(() => ({
    kmOut: car ? String(car.odometer) : "",
    deposit: carDeposit === 0n ? null : carDeposit,
    chequeNo: "",
    bank: "",
    chequeAmount: null,
  }));
  const { kmOut, deposit, chequeNo, bank, chequeAmount } = form.values;

  const reading = wholeOf(kmOut);
  const withCheque = chequeNo.trim() !== "";
  const chequeOk = !withCheque || (bank.trim().length >= 2 && chequeAmount !== null && chequeAmount !== 0n);
  const withDeposit = deposit !== null && deposit !== 0n;
  const ready = reading !== null && chequeOk;
  const body: PickupBody = {
    kmOut: reading,
    cheque: withCheque ? { no: chequeNo.trim(), bank: bank.trim(), amount: (chequeAmount ?? 0n).toString() } : null,
  };

  // No deposit: nothing to settle, the hand-over is posted as it stands.
  const handOver = async () => {
    await handOverCar(qc, rental.id, body);
  };

  return (
    <SettleFormDialog
      onClose={onClose}
      title={`تحویل ${rental.car} به ${rental.customerName}`}
      submitLabel={withDeposit ? "دریافت ودیعه و تحویل" : "تحویل"}
      submitDisabled={!ready}
      missing={[kmOut.trim() === "" && "کیلومتر تحویل", withCheque && bank.trim() === "" && "بانک", withCheque && chequeAmount === null && "مبلغ چک"]}
      submitDisabledReason={
        kmOut.trim() !== "" && reading === null
          ? { text: "«کیلومتر تحویل» را اصلاح کنید", field: "کیلومتر تحویل" }
          : withCheque && bank.trim().length === 1
            ? { text: "«بانک» دست‌کم دو حرف است", field: "بانک" }
            : withCheque && chequeAmount === 0n
              ? { text: "«مبلغ چک» باید بیشتر از صفر باشد", field: "مبلغ چک" }
              : undefined
      }
      form={form}
      fields={HAND_OVER_FIELDS}
      columns={2}
      direct={withDeposit ? null : handOver}
      successMessage="خودرو تحویل شد"
      settle={
        withDeposit
          ? {
              total: deposit,
              allowCredit: false,
              title: `ودیعه اجاره ${toPersianDigits(rental.number)}`,
              write: pickupSettlement(rental.id, body),
              success: "خودرو تحویل شد",
            }
          : null
      }
    >
      <p className="mt-3 text-xs text-gray-600 dark:text-gray-400">
        چک ضمانت فقط ثبت انتظامی است و سند حسابداری ندارد؛ پس از اطمینان از نبود جریمه مسترد کنید.
      </p>
    </SettleFormDialog>
  );
}

interface ReturnAnswer {
  invoice?: { number?: string };
}

/** How often an open return reckons its late fee again. */
const LATE_FEE_TICK_MS = 60_000;

const returnedText = (answer: unknown) =>
  `بازگشت ثبت شد — فاکتور ${toPersianDigits((answer as ReturnAnswer | null)?.invoice?.number ?? "")}`;

interface ReturnForm {
  kmIn: string;
  damages: bigint | null;
  note: string;
}

export function ReturnDialog({ rental, car, onClose }: { rental: FleetRental; car: FleetCar | undefined; onClose: () => void }) {
  const qc = useQueryClient();
  // The lateness runs against the clock: it is reckoned again every minute
  // while the dialog is open, and once more when the return is pressed.
  const [now, setNow] = useState(() => new Date());
  useEffect(() => {
    const tick = setInterval(() => setNow(new Date()), LATE_FEE_TICK_MS);
    return () => clearInterval(tick);
  }, []);
  const form = useFormState<ReturnForm>({ kmIn: "", damages: null, note: "" });
  const { kmIn, damages, note } = form.values;
  const kmLabel = `کیلومتر بازگشت (تحویل: ${km(rental.kmOut ?? 0)})`;
  const charges = returnCharges(rental, car, wholeOf(kmIn), damages ?? 0n, now);
  const body: ReturnBody = { kmIn: wholeOf(kmIn) };
  if (damages !== null) body.damages = damages.toString();
  if (note.trim()) body.damagesNote = note.trim();
  const hasPerson = rental.personId !== null && rental.personId !== undefined && rental.personId !== "";

  // A return with nothing due still issues the invoice: it carries its key too.
  const direct = useSettlementSubmit({
    request: () => returnRequest(rental.id, body),
    success: returnedText,
    onDone: async () => {
      onClose();
      await fleetWritten(qc);
    },
  });

  return (
    <SettleFormDialog
      onClose={onClose}
      title={`بازگشت ${rental.car}`}
      submitLabel={charges && charges.due < 0n ? "استرداد و بستن" : "تسویه و بستن"}
      submitDisabled={!charges}
      form={form}
      fields={[
        { kind: "number", name: "kmIn", label: kmLabel, rule: "count", autoFocus: true },
        { kind: "money", name: "damages", label: "خسارت" },
        { kind: "text", name: "note", label: "شرح خسارت" },
      ]}
      missing={[kmIn.trim() === "" && { label: "کیلومتر بازگشت", field: kmLabel }]}
      submitDisabledReason={kmIn.trim() !== "" && !charges ? { text: "«کیلومتر بازگشت» را اصلاح کنید", field: kmLabel } : undefined}
      busy={direct.busy}
      instead={() => {
        const at = new Date();
        const fresh = returnCharges(rental, car, wholeOf(kmIn), damages ?? 0n, at);
        setNow(at);
        if (!fresh) return true;
        if (fresh.due === 0n) {
          void direct.submit();
          return true;
        }
        // Something is owed either way: the settlement opens for the amount
        // reckoned now (drawn with the new time). When the drawn figure had
        // nothing to settle, the form shows the new figure first.
        return !charges || charges.due === 0n;
      }}
      settle={
        charges && charges.due !== 0n
          ? {
              total: charges.due > 0n ? charges.due : -charges.due,
              allowCredit: charges.due > 0n && hasPerson,
              title: charges.due > 0n ? `تسویه اجاره ${toPersianDigits(rental.number)}` : `استرداد ودیعه ${toPersianDigits(rental.number)}`,
              write: returnSettlement(rental.id, body, charges.due < 0n),
              success: returnedText,
            }
          : null
      }
    >
        {charges && (
          <div className="mt-3 space-y-1 text-sm" data-testid="return-summary">
            <p>
              {"کرایه "}
              <Money value={rental.amount} />
            </p>
            <p>
              {`پیمایش ${km(charges.driven)} کیلومتر`}
              {charges.extra > 0 && (
                <>
                  {`، مازاد ${km(charges.extra)} کیلومتر: `}
                  <Money value={charges.fee} />
                </>
              )}
            </p>
            {charges.lateFee > 0n && (
              <p>
                {`جریمه تأخیر (${toPersianDigits(charges.lateDays)} روز): `}
                <Money value={charges.lateFee} />
              </p>
            )}
            <p>
              {"جمع "}
              <Money value={charges.total} />
              {"، ودیعه "}
              <Money value={rental.deposit} />
            </p>
            <p className="font-bold">
              {charges.due >= 0n ? "قابل دریافت " : "قابل استرداد "}
              <Money value={charges.due >= 0n ? charges.due : -charges.due} />
            </p>
          </div>
        )}
    </SettleFormDialog>
  );
}
