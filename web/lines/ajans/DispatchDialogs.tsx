"use client";

import { useQueryClient } from "@tanstack/react-query";
import { FormDialog, Money, useFormState } from "@/frame/ui";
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
import { suggestedFare, type TaxiTariff, type TaxiTrip } from "./model";
import { cancelTrip, finishTrip, saveTariff, type FinishTripBody } from "./queries";

export interface Typed {
  text: string;
  reading: TypedNumber;
}

export const typed = (text: string, rule: NumberRuleName): Typed => ({ text, reading: readTypedNumber(text, rule) });

type FinishForm = { km: string; wait: string; manual: bigint | null };
type TariffForm = { base: bigint | null; perKm: bigint | null; perWaitMin: bigint | null; commission: string };

export function FinishDialog({ trip, tariff, onClose }: { trip: TaxiTrip; tariff: TaxiTariff; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState<FinishForm>({ km: "", wait: "0", manual: null });
  const km = typed(form.values.km, "measure");
  const wait = typed(form.values.wait, "measure");
  const manual = form.values.manual;
  const rates = { base: toAmount(tariff.base), perKm: toAmount(tariff.perKm), perWaitMin: toAmount(tariff.perWaitMin) };
  const suggested = suggestedFare(rates, km.text, wait.text);
  const byHand = manual !== null;
  const fare = byHand ? manual : suggested;
  const ready = fare !== null && fare !== 0n && km.reading.ok && wait.reading.ok;

  const finish = async () => {
    if (!ready) return false;
    const body: FinishTripBody = {
        waitMin: wait.reading.ok && wait.reading.value !== null ? Number(wait.reading.text) : 0,
      };
      if (km.reading.ok && km.reading.value !== null) body.km = Number(km.reading.text);
      if (byHand) body.fare = manual.toString();
    await finishTrip(qc, trip.id, body);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`پایان سفر ${toPersianDigits(trip.number)} — ${trip.driver}`}
      submitLabel="ثبت پایان"
      form={form}
      fields={[
        { kind: "number", name: "km", label: "مسافت (کیلومتر)", rule: "measure", autoFocus: true },
        { kind: "number", name: "wait", label: "انتظار (دقیقه)", rule: "measure" },
        { kind: "money", name: "manual", label: "کرایه دستی" },
      ]}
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
  const form = useFormState({ reason: "" });
  const reason = form.values.reason;
  const ready = reason.trim().length >= 2;

  const cancel = async () => {
    if (!ready) return false;
    await cancelTrip(qc, trip.id, reason.trim());
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`لغو سفر ${toPersianDigits(trip.number)}`}
      submitLabel="لغو سفر"
      form={form}
      fields={[{ kind: "text", name: "reason", label: "علت", autoFocus: true }]}
      submitDisabled={!ready}
      missing={[reason.trim() === "" && "علت"]}
      submitDisabledReason={reason.trim().length === 1 ? { text: "«علت» دست‌کم دو حرف است", field: "علت" } : undefined}
      onSubmit={cancel}
      successMessage="سفر لغو شد"
    >
      {trip.status === "done" && <p className="mt-2 text-sm text-amber-800 dark:text-amber-300">سند کمیسیون این سفر برگشت می‌خورد.</p>}
    </FormDialog>
  );
}

export function TariffDialog({ tariff, onClose }: { tariff: TaxiTariff; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState<TariffForm>(() => ({
    base: toAmount(tariff.base),
    perKm: toAmount(tariff.perKm),
    perWaitMin: toAmount(tariff.perWaitMin),
    commission: bpToPercentText(tariff.commissionBp),
  }));
  const { base, perKm, perWaitMin } = form.values;
  const commission = typed(form.values.commission, "percent");
  const ready = commission.reading.ok;

  const save = async () => {
    if (!commission.reading.ok) return false;
    await saveTariff(qc, {
      base: (base ?? 0n).toString(),
      perKm: (perKm ?? 0n).toString(),
      perWaitMin: (perWaitMin ?? 0n).toString(),
      commissionBp: commission.reading.value === null ? 0 : percentToBp(commission.reading.text),
    });
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="تعرفه و کمیسیون"
      submitLabel="ذخیره"
      form={form}
      fields={[
        { kind: "money", name: "base", label: "ورودیه", autoFocus: true },
        { kind: "money", name: "perKm", label: "هر کیلومتر" },
        { kind: "money", name: "perWaitMin", label: "هر دقیقه انتظار" },
        { kind: "number", name: "commission", label: "کمیسیون آژانس (درصد)", rule: "percent" },
      ]}
      submitDisabled={!ready}
      submitDisabledReason={{ text: "«کمیسیون آژانس» را اصلاح کنید", field: "کمیسیون آژانس (درصد)" }}
      onSubmit={save}
      successMessage="تعرفه ذخیره شد"
    />
  );
}
