"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { Field, FormDialog, Input, Money, MoneyInput, NumberInput } from "@/frame/ui";
import {
  bpToPercentText,
  percentToBp,
  readTypedNumber,
  toPersianDecimal,
  toPersianDigits,
  type TypedNumber,
  type NumberRuleName,
} from "@/framework/value";
import { toAmount } from "@/shared/account-lookups";
import { AJANS_TARIFF_KEY, TRIP_WRITE_KEYS, suggestedFare, type TaxiTariff, type TaxiTrip } from "./model";

export interface Typed {
  text: string;
  reading: TypedNumber;
}

export const typed = (text: string, rule: NumberRuleName): Typed => ({ text, reading: readTypedNumber(text, rule) });

export function FinishDialog({ trip, tariff, onClose }: { trip: TaxiTrip; tariff: TaxiTariff; onClose: () => void }) {
  const qc = useQueryClient();
  const [km, setKm] = useState<Typed>(() => typed("", "measure"));
  const [wait, setWait] = useState<Typed>(() => typed("0", "measure"));
  const [manual, setManual] = useState<bigint | null>(null);
  const rates = { base: toAmount(tariff.base), perKm: toAmount(tariff.perKm), perWaitMin: toAmount(tariff.perWaitMin) };
  const suggested = suggestedFare(rates, km.text, wait.text);
  const byHand = manual !== null;
  const fare = byHand ? manual : suggested;
  const ready = fare !== null && fare !== 0n && km.reading.ok && wait.reading.ok;

  const finish = async () => {
    if (!ready) return false;
    const body: Record<string, unknown> = {
        waitMin: wait.reading.ok && wait.reading.value !== null ? Number(wait.reading.text) : 0,
      };
      if (km.reading.ok && km.reading.value !== null) body.km = Number(km.reading.text);
      if (byHand) body.fare = manual.toString();
    await apiRequest(`/ajans/trips/${trip.id}/finish`, { method: "POST", body });
    await invalidateAfterWrite(qc, ...TRIP_WRITE_KEYS);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`پایان سفر ${toPersianDigits(trip.number)} — ${trip.driver}`}
      submitLabel="ثبت پایان"
      submitDisabled={!ready}
      missing={[km.text.trim() === "" && fare === null && "مسافت (کیلومتر)"]}
      submitDisabledReason={
        !km.reading.ok
          ? { text: "«مسافت» را اصلاح کنید", field: "مسافت (کیلومتر)" }
          : !wait.reading.ok
            ? { text: "«انتظار» را اصلاح کنید", field: "انتظار (دقیقه)" }
            : fare === 0n || fare === null
              ? "کرایه باید بیشتر از صفر باشد"
              : undefined
      }
      onSubmit={finish}
      successMessage="سفر پایان یافت"
    >
      <div className="grid gap-3">
        <Field label="مسافت (کیلومتر)">
          <NumberInput aria-label="مسافت (کیلومتر)" data-autofocus rule="measure" text={km.text} onTextChange={(text, reading) => setKm({ text, reading })} />
        </Field>
        <Field label="انتظار (دقیقه)">
          <NumberInput aria-label="انتظار (دقیقه)" rule="measure" text={wait.text} onTextChange={(text, reading) => setWait({ text, reading })} />
        </Field>
        <Field label="کرایه دستی">
          <MoneyInput aria-label="کرایه دستی" value={manual} onValueChange={setManual} />
        </Field>
      </div>
      {fare !== null && (
        <p className="mt-3 text-sm" data-testid="trip-fare">
          {"کرایه "}
          <Money value={fare} />
          {!byHand && " (از تعرفه)"}
          {`، کمیسیون آژانس ${toPersianDecimal(bpToPercentText(tariff.commissionBp))}٪`}
        </p>
      )}
    </FormDialog>
  );
}

export function CancelDialog({ trip, onClose }: { trip: TaxiTrip; onClose: () => void }) {
  const qc = useQueryClient();
  const [reason, setReason] = useState("");
  const ready = reason.trim().length >= 2;

  const cancel = async () => {
    if (!ready) return false;
    await apiRequest(`/ajans/trips/${trip.id}/cancel`, { method: "POST", body: { reason: reason.trim() } });
    await invalidateAfterWrite(qc, ...TRIP_WRITE_KEYS);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`لغو سفر ${toPersianDigits(trip.number)}`}
      submitLabel="لغو سفر"
      submitDisabled={!ready}
      missing={[reason.trim() === "" && "علت"]}
      submitDisabledReason={reason.trim().length === 1 ? { text: "«علت» دست‌کم دو حرف است", field: "علت" } : undefined}
      onSubmit={cancel}
      successMessage="سفر لغو شد"
    >
      <Field label="علت">
        <Input aria-label="علت" data-autofocus value={reason} onChange={(e) => setReason(e.target.value)} />
      </Field>
      {trip.status === "done" && <p className="mt-2 text-sm text-amber-800 dark:text-amber-300">سند کمیسیون این سفر برگشت می‌خورد.</p>}
    </FormDialog>
  );
}

export function TariffDialog({ tariff, onClose }: { tariff: TaxiTariff; onClose: () => void }) {
  const qc = useQueryClient();
  const [base, setBase] = useState<bigint | null>(() => toAmount(tariff.base));
  const [perKm, setPerKm] = useState<bigint | null>(() => toAmount(tariff.perKm));
  const [perWaitMin, setPerWaitMin] = useState<bigint | null>(() => toAmount(tariff.perWaitMin));
  const [commission, setCommission] = useState<Typed>(() => typed(bpToPercentText(tariff.commissionBp), "percent"));
  const ready = commission.reading.ok;

  const save = async () => {
    if (!commission.reading.ok) return false;
      await apiRequest("/ajans/tariff", {
        method: "PUT",
        body: {
          base: (base ?? 0n).toString(),
          perKm: (perKm ?? 0n).toString(),
          perWaitMin: (perWaitMin ?? 0n).toString(),
          commissionBp: commission.reading.value === null ? 0 : percentToBp(commission.reading.text),
        },
      });
    await invalidateAfterWrite(qc, AJANS_TARIFF_KEY);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="تعرفه و کمیسیون"
      submitLabel="ذخیره"
      submitDisabled={!ready}
      submitDisabledReason={{ text: "«کمیسیون آژانس» را اصلاح کنید", field: "کمیسیون آژانس (درصد)" }}
      onSubmit={save}
      successMessage="تعرفه ذخیره شد"
    >
      <div className="grid gap-3">
        <Field label="ورودیه">
          <MoneyInput aria-label="ورودیه" data-autofocus value={base} onValueChange={setBase} />
        </Field>
        <Field label="هر کیلومتر">
          <MoneyInput aria-label="هر کیلومتر" value={perKm} onValueChange={setPerKm} />
        </Field>
        <Field label="هر دقیقه انتظار">
          <MoneyInput aria-label="هر دقیقه انتظار" value={perWaitMin} onValueChange={setPerWaitMin} />
        </Field>
        <Field label="کمیسیون آژانس (درصد)">
          <NumberInput
            aria-label="کمیسیون آژانس (درصد)"
            rule="percent"
            text={commission.text}
            onTextChange={(text, reading) => setCommission({ text, reading })}
          />
        </Field>
      </div>
    </FormDialog>
  );
}
