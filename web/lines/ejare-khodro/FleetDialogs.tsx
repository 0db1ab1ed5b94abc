"use client";

import { useEffect, useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { FormDialog, Money, useFormState, type FormField } from "@/frame/ui";
import { groupedNumber, readTypedNumber, toPersianDigits, serviceRialOrZero } from "@/framework/value";
import { useSettlementSubmit, SettleFormDialog } from "@/shared/settlement";
import { itemField, type Item } from "@/shared/lookups";
import { costEntryCheck } from "@/archetypes/shared/costEntry";
import { returnCharges, type FleetCar, type FleetRental } from "./model";
import {
  addCar,
  chargeFine,
  fleetWritten,
  handOverCar,
  returnRequest,
  returnSettlement,
  type PickupBody,
  type ReturnBody,
  pickupSettlement,
  carServiceSettlement,
} from "./queries";

/** A whole number as typed, read by the count rule: null when the box is empty or refuses it. */
const wholeOf = (text: string): number | null => {
  const reading = readTypedNumber(text, "count");
  return reading.ok && reading.value !== null ? Number(reading.value) : null;
};

/** Whether a whole number as typed reads (empty reads too). */
const readsWhole = (text: string) => readTypedNumber(text, "count").ok;

const km = (n: number) => groupedNumber(n, 0);

interface NewCarForm {
  plate: string;
  model: string;
  year: string;
  color: string;
  odometer: string;
  item: Item | null;
  dailyRate: bigint | null;
  deposit: bigint | null;
  kmPerDay: string;
  extraKmRate: bigint | null;
}

const NEW_CAR: NewCarForm = {
  plate: "",
  model: "",
  year: "",
  color: "",
  odometer: "",
  item: null,
  dailyRate: null,
  deposit: null,
  kmPerDay: "250",
  extraKmRate: null,
};

const NEW_CAR_FIELDS: FormField<NewCarForm>[] = [
  { kind: "code", name: "plate", label: "پلاک", placeholder: "12ب345-67", autoFocus: true },
  { kind: "text", name: "model", label: "مدل" },
  { kind: "number", name: "year", label: "سال", rule: "count" },
  { kind: "text", name: "color", label: "رنگ" },
  { kind: "number", name: "odometer", label: "کیلومتر فعلی", rule: "count" },
  itemField("item", { label: "خدمت درآمد اجاره", kind: "service", placeholder: "کرایه خودرو…" }),
  { kind: "money", name: "dailyRate", label: "کرایه روزانه" },
  { kind: "money", name: "deposit", label: "ودیعه" },
  { kind: "number", name: "kmPerDay", label: "سهمیه کیلومتر روزانه (۰ = نامحدود)", rule: "count" },
  { kind: "money", name: "extraKmRate", label: "نرخ هر کیلومتر اضافه" },
];

export function NewCarDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState<NewCarForm>(NEW_CAR);
  const { plate, model, year, color, odometer, item, dailyRate, deposit, kmPerDay, extraKmRate } = form.values;
  const odo = wholeOf(odometer);
  const ready =
    !!item &&
    plate.trim().length >= 5 &&
    model.trim().length >= 2 &&
    odo !== null &&
    readsWhole(year) &&
    readsWhole(kmPerDay) &&
    dailyRate !== null &&
    dailyRate !== 0n;

  const save = async () => {
    if (!ready || !item || dailyRate === null) return;
    await addCar(qc, {
      plate: plate.trim(),
      model: model.trim(),
      year: wholeOf(year) || null,
      color: color.trim(),
      odometer: odo,
      itemId: item.id,
      dailyRate: dailyRate.toString(),
      deposit: (deposit ?? 0n).toString(),
      kmPerDay: wholeOf(kmPerDay) ?? 0,
      extraKmRate: (extraKmRate ?? 0n).toString(),
    });
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title="خودروی جدید"
      submitLabel="ثبت"
      form={form}
      fields={NEW_CAR_FIELDS}
      columns={2}
      submitDisabled={!ready}
      missing={[
        plate.trim() === "" && "پلاک",
        model.trim() === "" && "مدل",
        odometer.trim() === "" && "کیلومتر فعلی",
        !item && "خدمت درآمد اجاره",
        dailyRate === null && "کرایه روزانه",
      ]}
      submitDisabledReason={
        plate.trim() !== "" && plate.trim().length < 5
          ? { text: "«پلاک» کامل نیست", field: "پلاک" }
          : model.trim().length === 1
            ? { text: "«مدل» دست‌کم دو حرف است", field: "مدل" }
            : dailyRate === 0n
              ? { text: "«کرایه روزانه» باید بیشتر از صفر باشد", field: "کرایه روزانه" }
              : odometer.trim() !== "" && odo === null
                ? { text: "«کیلومتر فعلی» را اصلاح کنید", field: "کیلومتر فعلی" }
                : !readsWhole(year) || !readsWhole(kmPerDay)
                  ? "سال و سهمیه کیلومتر را اصلاح کنید"
                  : undefined
      }
      onSubmit={save}
      successMessage="خودرو ثبت شد"
    />
  );
}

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

export function FineDialog({ rental, onClose }: { rental: FleetRental; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState<{ title: string; amount: bigint | null }>({ title: "جریمه رانندگی", amount: null });
  const { title, amount } = form.values;
  const { ready, missing, submitDisabledReason } = costEntryCheck(title, amount);

  const save = async () => {
    if (!ready || amount === null) return false;
    const answer = await chargeFine(qc, rental.id, { title: title.trim(), amount: amount.toString() });
    return `به حساب مشتری منظور شد — فاکتور ${toPersianDigits(answer?.number ?? "")}`;
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`جریمه پس از بازگشت — ${rental.customerName}`}
      submitLabel="منظور به حساب مشتری"
      form={form}
      fields={[
        { kind: "text", name: "title", label: "شرح", autoFocus: true },
        { kind: "money", name: "amount", label: "مبلغ" },
      ]}
      submitDisabled={!ready}
      missing={missing}
      submitDisabledReason={submitDisabledReason}
      onSubmit={save}
      successMessage={(notice) => notice as string}
    />
  );
}

export function ServiceDialog({ car, onClose }: { car: FleetCar; onClose: () => void }) {
  const form = useFormState<{ reading: string; title: string; amount: bigint | null }>(() => ({
    reading: String(car.odometer),
    title: "سرویس دوره‌ای و تعویض روغن",
    amount: null,
  }));
  const { reading, title, amount } = form.values;
  const kmValue = wholeOf(reading);
  const ready = kmValue !== null && costEntryCheck(title, amount).ready;

  return (
    <SettleFormDialog
      onClose={onClose}
      title={`سرویس ${car.model} — ${car.plate}`}
      submitLabel="پرداخت"
      form={form}
      fields={[
        { kind: "number", name: "reading", label: "کیلومتر", rule: "count", autoFocus: true },
        { kind: "text", name: "title", label: "شرح" },
        { kind: "money", name: "amount", label: "مبلغ" },
      ]}
      settle={
        ready && amount !== null
          ? {
              total: amount,
              allowCredit: false,
              title: `${title.trim()} — ${car.model}`,
              write: carServiceSettlement(car.id, { km: kmValue, title: title.trim() }),
              success: (answer) => {
                const next = (answer as { nextServiceKm?: number } | null)?.nextServiceKm;
                return `سرویس ثبت شد — بعدی ${next === undefined || next === null ? "—" : km(next)}`;
              },
            }
          : null
      }
    />
  );
}
