"use client";

import { useQueryClient } from "@tanstack/react-query";
import { FormDialog, useFormState, type FormField } from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { SettleFormDialog } from "@/shared/settlement";
import { itemField, type Item } from "@/shared/lookups";
import { costEntryCheck } from "@/archetypes/shared/costEntry";
import { type FleetCar, type FleetRental } from "./model";
import { addCar, carServiceSettlement, chargeFine } from "./queries";
import { km, readsWhole, wholeOf } from "./fleetNumbers";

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
    if (!ready || !item || dailyRate === null) return false;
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
