"use client";

import { useEffect, useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { CodeInput, Field, FormDialog, Input, Money, MoneyInput, NumberInput } from "@/frame/ui";
import { groupedNumber, readTypedNumber, toPersianDigits, type TypedNumber } from "@/framework/value";
import { useSettlementSubmit, SettleFormDialog } from "@/shared/settlement";
import { ItemPicker, type Item } from "@/shared/lookups";
import { FLEET_WRITE_KEYS, returnCharges, rialOf, type FleetCar, type FleetRental } from "./model";

interface Typed {
  text: string;
  reading: TypedNumber;
}

const typed = (text: string): Typed => ({ text, reading: readTypedNumber(text, "count") });

/** The whole number typed, or null when the field is empty or refused. */
const wholeOf = (t: Typed): number | null => (t.reading.ok && t.reading.value !== null ? Number(t.reading.value) : null);

const km = (n: number) => groupedNumber(n, 0);

function NumberField({ label, value, onChange, autoFocus }: { label: string; value: Typed; onChange: (t: Typed) => void; autoFocus?: boolean }) {
  return (
    <Field label={label}>
      <NumberInput
        aria-label={label}
        data-autofocus={autoFocus || undefined}
        rule="count"
        text={value.text}
        onTextChange={(text, reading) => onChange({ text, reading })}
      />
    </Field>
  );
}

export function NewCarDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const [plate, setPlate] = useState("");
  const [model, setModel] = useState("");
  const [year, setYear] = useState<Typed>(typed(""));
  const [color, setColor] = useState("");
  const [odometer, setOdometer] = useState<Typed>(typed(""));
  const [item, setItem] = useState<Item | null>(null);
  const [dailyRate, setDailyRate] = useState<bigint | null>(null);
  const [deposit, setDeposit] = useState<bigint | null>(null);
  const [kmPerDay, setKmPerDay] = useState<Typed>(typed("250"));
  const [extraKmRate, setExtraKmRate] = useState<bigint | null>(null);
  const odo = wholeOf(odometer);
  const ready =
    !!item &&
    plate.trim().length >= 5 &&
    model.trim().length >= 2 &&
    odo !== null &&
    year.reading.ok &&
    kmPerDay.reading.ok &&
    dailyRate !== null &&
    dailyRate !== 0n;

  const save = async () => {
    if (!ready || !item || dailyRate === null) return;
    await apiRequest("/ejare-khodro/cars", {
      method: "POST",
      body: {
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
      },
    });
    await invalidateAfterWrite(qc, ...FLEET_WRITE_KEYS);
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title="خودروی جدید"
      submitLabel="ثبت"
      submitDisabled={!ready}
      missing={[
        plate.trim() === "" && "پلاک",
        model.trim() === "" && "مدل",
        odometer.text.trim() === "" && "کیلومتر فعلی",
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
              : odometer.text.trim() !== "" && odo === null
                ? { text: "«کیلومتر فعلی» را اصلاح کنید", field: "کیلومتر فعلی" }
                : !year.reading.ok || !kmPerDay.reading.ok
                  ? "سال و سهمیه کیلومتر را اصلاح کنید"
                  : undefined
      }
      onSubmit={save}
      successMessage="خودرو ثبت شد"
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="پلاک">
          <Input aria-label="پلاک" data-autofocus placeholder="۱۲ب۳۴۵-۶۷" value={plate} onChange={(e) => setPlate(e.target.value)} />
        </Field>
        <Field label="مدل">
          <Input aria-label="مدل" value={model} onChange={(e) => setModel(e.target.value)} />
        </Field>
        <NumberField label="سال" value={year} onChange={setYear} />
        <Field label="رنگ">
          <Input aria-label="رنگ" value={color} onChange={(e) => setColor(e.target.value)} />
        </Field>
        <NumberField label="کیلومتر فعلی" value={odometer} onChange={setOdometer} />
        <Field label="خدمت درآمد اجاره">
          <ItemPicker label="خدمت درآمد اجاره" kind="service" placeholder="کرایه خودرو…" value={item} onChange={setItem} />
        </Field>
        <Field label="کرایه روزانه">
          <MoneyInput aria-label="کرایه روزانه" value={dailyRate} onValueChange={setDailyRate} />
        </Field>
        <Field label="ودیعه">
          <MoneyInput aria-label="ودیعه" value={deposit} onValueChange={setDeposit} />
        </Field>
        <NumberField label="سهمیه کیلومتر روزانه (۰ = نامحدود)" value={kmPerDay} onChange={setKmPerDay} />
        <Field label="نرخ هر کیلومتر اضافه">
          <MoneyInput aria-label="نرخ هر کیلومتر اضافه" value={extraKmRate} onValueChange={setExtraKmRate} />
        </Field>
      </div>
    </FormDialog>
  );
}

export function HandOverDialog({ rental, car, onClose }: { rental: FleetRental; car: FleetCar | undefined; onClose: () => void }) {
  const qc = useQueryClient();
  const [kmOut, setKmOut] = useState<Typed>(typed(car ? String(car.odometer) : ""));
  const carDeposit = rialOf(car?.deposit);
  const [deposit, setDeposit] = useState<bigint | null>(carDeposit === 0n ? null : carDeposit);
  const [chequeNo, setChequeNo] = useState("");
  const [bank, setBank] = useState("");
  const [chequeAmount, setChequeAmount] = useState<bigint | null>(null);

  const reading = wholeOf(kmOut);
  const withCheque = chequeNo.trim() !== "";
  const chequeOk = !withCheque || (bank.trim().length >= 2 && chequeAmount !== null && chequeAmount !== 0n);
  const withDeposit = deposit !== null && deposit !== 0n;
  const ready = reading !== null && chequeOk;
  const path = `/ejare-khodro/rentals/${rental.id}/pickup`;
  const body = {
    kmOut: reading,
    cheque: withCheque ? { no: chequeNo.trim(), bank: bank.trim(), amount: (chequeAmount ?? 0n).toString() } : null,
  };

  // No deposit: nothing to settle, the hand-over is posted as it stands.
  const handOver = async () => {
    await apiRequest(path, { method: "POST", body });
    await invalidateAfterWrite(qc, ...FLEET_WRITE_KEYS);
  };

  return (
    <SettleFormDialog
      onClose={onClose}
      title={`تحویل ${rental.car} به ${rental.customerName}`}
      submitLabel={withDeposit ? "دریافت ودیعه و تحویل" : "تحویل"}
      submitDisabled={!ready}
      missing={[kmOut.text.trim() === "" && "کیلومتر تحویل", withCheque && bank.trim() === "" && "بانک", withCheque && chequeAmount === null && "مبلغ چک"]}
      submitDisabledReason={
        kmOut.text.trim() !== "" && reading === null
          ? { text: "«کیلومتر تحویل» را اصلاح کنید", field: "کیلومتر تحویل" }
          : withCheque && bank.trim().length === 1
            ? { text: "«بانک» دست‌کم دو حرف است", field: "بانک" }
            : withCheque && chequeAmount === 0n
              ? { text: "«مبلغ چک» باید بیشتر از صفر باشد", field: "مبلغ چک" }
              : undefined
      }
      direct={withDeposit ? null : handOver}
      successMessage="خودرو تحویل شد"
      settle={
        withDeposit
          ? {
              total: deposit,
              allowCredit: false,
              title: `ودیعه اجاره ${toPersianDigits(rental.number)}`,
              path,
              body,
              member: "deposit",
              success: "خودرو تحویل شد",
              invalidate: FLEET_WRITE_KEYS,
            }
          : null
      }
    >
      <div className="grid gap-3 md:grid-cols-2">
        <NumberField label="کیلومتر تحویل" value={kmOut} onChange={setKmOut} autoFocus />
        <Field label="ودیعه نقدی">
          <MoneyInput aria-label="ودیعه نقدی" value={deposit} onValueChange={setDeposit} />
        </Field>
        <Field label="شماره چک ضمانت (صیادی)">
          <CodeInput aria-label="شماره چک ضمانت (صیادی)" value={chequeNo} onChange={(e) => setChequeNo(e.target.value)} />
        </Field>
        <Field label="بانک">
          <Input aria-label="بانک" value={bank} onChange={(e) => setBank(e.target.value)} />
        </Field>
        <Field label="مبلغ چک">
          <MoneyInput aria-label="مبلغ چک" value={chequeAmount} onValueChange={setChequeAmount} />
        </Field>
      </div>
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

export function ReturnDialog({ rental, car, onClose }: { rental: FleetRental; car: FleetCar | undefined; onClose: () => void }) {
  const qc = useQueryClient();
  // The lateness runs against the clock: it is reckoned again every minute
  // while the dialog is open, and once more when the return is pressed.
  const [now, setNow] = useState(() => new Date());
  useEffect(() => {
    const tick = setInterval(() => setNow(new Date()), LATE_FEE_TICK_MS);
    return () => clearInterval(tick);
  }, []);
  const [kmIn, setKmIn] = useState<Typed>(typed(""));
  const [damages, setDamages] = useState<bigint | null>(null);
  const [note, setNote] = useState("");
  const charges = returnCharges(rental, car, wholeOf(kmIn), damages ?? 0n, now);
  const path = `/ejare-khodro/rentals/${rental.id}/return`;
  const body: Record<string, unknown> = { kmIn: wholeOf(kmIn) };
  if (damages !== null) body.damages = damages.toString();
  if (note.trim()) body.damagesNote = note.trim();
  const hasPerson = rental.personId !== null && rental.personId !== undefined && rental.personId !== "";

  // A return with nothing due still issues the invoice: it carries its key too.
  const direct = useSettlementSubmit({
    request: () => ({ path, body }),
    success: returnedText,
    onDone: async () => {
      onClose();
      await invalidateAfterWrite(qc, ...FLEET_WRITE_KEYS);
    },
  });

  return (
    <SettleFormDialog
      onClose={onClose}
      title={`بازگشت ${rental.car}`}
      submitLabel={charges && charges.due < 0n ? "استرداد و بستن" : "تسویه و بستن"}
      submitDisabled={!charges}
      missing={[kmIn.text.trim() === "" && { label: "کیلومتر بازگشت", field: `کیلومتر بازگشت (تحویل: ${km(rental.kmOut ?? 0)})` }]}
      submitDisabledReason={
        kmIn.text.trim() !== "" && !charges
          ? { text: "«کیلومتر بازگشت» را اصلاح کنید", field: `کیلومتر بازگشت (تحویل: ${km(rental.kmOut ?? 0)})` }
          : undefined
      }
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
              path,
              body,
              member: charges.due > 0n ? "payments" : "refund",
              success: returnedText,
              invalidate: FLEET_WRITE_KEYS,
            }
          : null
      }
    >
        <div className="grid gap-3">
          <NumberField
            label={`کیلومتر بازگشت (تحویل: ${km(rental.kmOut ?? 0)})`}
            value={kmIn}
            onChange={setKmIn}
            autoFocus
          />
          <Field label="خسارت">
            <MoneyInput aria-label="خسارت" value={damages} onValueChange={setDamages} />
          </Field>
          <Field label="شرح خسارت">
            <Input aria-label="شرح خسارت" value={note} onChange={(e) => setNote(e.target.value)} />
          </Field>
        </div>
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
  const [title, setTitle] = useState("جریمه رانندگی");
  const [amount, setAmount] = useState<bigint | null>(null);
  const ready = title.trim().length >= 2 && amount !== null && amount !== 0n;

  const save = async () => {
    if (!ready || amount === null) return false;
    const answer = await apiRequest<{ number: string }>(`/ejare-khodro/rentals/${rental.id}/fines`, {
      method: "POST",
      body: { title: title.trim(), amount: amount.toString() },
    });
    await invalidateAfterWrite(qc, ...FLEET_WRITE_KEYS);
    return `به حساب مشتری منظور شد — فاکتور ${toPersianDigits(answer?.number ?? "")}`;
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`جریمه پس از بازگشت — ${rental.customerName}`}
      submitLabel="منظور به حساب مشتری"
      submitDisabled={!ready}
      missing={[title.trim() === "" && "شرح", amount === null && "مبلغ"]}
      submitDisabledReason={
        title.trim().length === 1
          ? { text: "«شرح» دست‌کم دو حرف است", field: "شرح" }
          : amount === 0n
            ? { text: "«مبلغ» باید بیشتر از صفر باشد", field: "مبلغ" }
            : undefined
      }
      onSubmit={save}
      successMessage={(notice) => notice as string}
    >
      <div className="grid gap-3">
        <Field label="شرح">
          <Input aria-label="شرح" data-autofocus value={title} onChange={(e) => setTitle(e.target.value)} />
        </Field>
        <Field label="مبلغ">
          <MoneyInput aria-label="مبلغ" value={amount} onValueChange={setAmount} />
        </Field>
      </div>
    </FormDialog>
  );
}

export function ServiceDialog({ car, onClose }: { car: FleetCar; onClose: () => void }) {
  const [reading, setReading] = useState<Typed>(typed(String(car.odometer)));
  const [title, setTitle] = useState("سرویس دوره‌ای و تعویض روغن");
  const [amount, setAmount] = useState<bigint | null>(null);
  const kmValue = wholeOf(reading);
  const ready = kmValue !== null && title.trim().length >= 2 && amount !== null && amount !== 0n;

  return (
    <SettleFormDialog
      onClose={onClose}
      title={`سرویس ${car.model} — ${car.plate}`}
      submitLabel="پرداخت"
      settle={
        ready && amount !== null
          ? {
              total: amount,
              allowCredit: false,
              title: `${title.trim()} — ${car.model}`,
              path: `/ejare-khodro/cars/${car.id}/service`,
              body: { km: kmValue, title: title.trim() },
              member: "payments",
              success: (answer) => {
                const next = (answer as { nextServiceKm?: number } | null)?.nextServiceKm;
                return `سرویس ثبت شد — بعدی ${next === undefined || next === null ? "—" : km(next)}`;
              },
              invalidate: FLEET_WRITE_KEYS,
            }
          : null
      }
    >
      <div className="grid gap-3">
        <NumberField label="کیلومتر" value={reading} onChange={setReading} autoFocus />
        <Field label="شرح">
          <Input aria-label="شرح" value={title} onChange={(e) => setTitle(e.target.value)} />
        </Field>
        <Field label="مبلغ">
          <MoneyInput aria-label="مبلغ" value={amount} onValueChange={setAmount} />
        </Field>
      </div>
    </SettleFormDialog>
  );
}
