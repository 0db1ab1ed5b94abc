"use client";

import { useState } from "react";
import type { IsoDate } from "@/framework/value";
import { apiRequest } from "@/frame/api";
import { DateInput, Field, FormDialog, Input, MoneyInput, isoDaysFromToday } from "@/frame/ui";
import { localNoonTimestamp } from "@/frame/inputs/dates";
import { readCapacity, type NewTourRequest } from "./model";

interface TourForm {
  name: string;
  destination: string;
  departAt: IsoDate | null;
  returnAt: IsoDate | null;
  capacity: string;
  price: bigint | null;
  childPrice: bigint | null;
}

const initialForm = (): TourForm => ({
  name: "",
  destination: "",
  departAt: isoDaysFromToday(7),
  returnAt: isoDaysFromToday(10),
  capacity: "20",
  price: null,
  childPrice: null,
});

/** "تور جدید": a tour's dates, capacity and prices. */
export function NewTourDialog({ open, onClose, onSaved }: { open: boolean; onClose: () => void; onSaved: () => unknown }) {
  const [form, setForm] = useState<TourForm>(initialForm);
  const set = <K extends keyof TourForm>(key: K, value: TourForm[K]) => setForm((f) => ({ ...f, [key]: value }));
  const capacity = readCapacity(form.capacity);
  const ready =
    form.name.trim() !== "" &&
    form.price !== null &&
    form.price !== 0n &&
    form.departAt !== null &&
    form.returnAt !== null &&
    capacity.ok;

  const close = () => {
    setForm(initialForm());
    onClose();
  };

  const submit = async () => {
    if (!ready || !capacity.ok || form.price === null) return false;
    const body: NewTourRequest = {
      name: form.name,
      destination: form.destination,
      departAt: localNoonTimestamp(form.departAt)!,
      returnAt: localNoonTimestamp(form.returnAt)!,
      capacity: capacity.value,
      price: form.price.toString(),
      childPrice: (form.childPrice ?? form.price).toString(),
    };
    await apiRequest("/safar/tours", { method: "POST", body });
    setForm(initialForm());
    await onSaved();
  };

  return (
    // A new tour shows itself in the refreshed list; no notice is needed.
    <FormDialog
      open={open}
      onClose={close}
      title="تور جدید"
      submitDisabled={!ready}
      missing={[
        form.name.trim() === "" && "نام تور",
        form.departAt === null && "رفت",
        form.returnAt === null && "برگشت",
        form.price === null && "قیمت بزرگسال",
      ]}
      submitDisabledReason={
        form.price === 0n
          ? { text: "«قیمت بزرگسال» باید بیشتر از صفر باشد", field: "قیمت بزرگسال" }
          : !capacity.ok
            ? { text: "«ظرفیت» را اصلاح کنید", field: "ظرفیت" }
            : undefined
      }
      onSubmit={submit}
      successMessage={null}
    >
      <div className="grid grid-cols-1 gap-3 sm:grid-cols-2">
        <Field label="نام تور">
          <Input value={form.name} onChange={(e) => set("name", e.target.value)} />
        </Field>
        <Field label="مقصد">
          <Input value={form.destination} onChange={(e) => set("destination", e.target.value)} />
        </Field>
        <Field label="رفت">
          <DateInput value={form.departAt} onValueChange={(v) => set("departAt", v)} />
        </Field>
        <Field label="برگشت">
          <DateInput value={form.returnAt} onValueChange={(v) => set("returnAt", v)} />
        </Field>
        <Field label="ظرفیت" error={capacity.ok ? undefined : capacity.error}>
          <Input
            dir="ltr"
            inputMode="numeric"
            className="text-left"
            value={form.capacity}
            onChange={(e) => set("capacity", e.target.value)}
            // A box left empty or below 1 reads as 1; show it so.
            onBlur={() => {
              if (capacity.ok) set("capacity", String(capacity.value));
            }}
          />
        </Field>
        <Field label="قیمت بزرگسال">
          <MoneyInput value={form.price} onValueChange={(v) => set("price", v)} />
        </Field>
        <Field label="قیمت کودک">
          <MoneyInput value={form.childPrice} onValueChange={(v) => set("childPrice", v)} />
        </Field>
      </div>
    </FormDialog>
  );
}
