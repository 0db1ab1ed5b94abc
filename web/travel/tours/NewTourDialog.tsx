"use client";

import { useQueryClient } from "@tanstack/react-query";
import type { IsoDate } from "@/framework/value";
import { Field, FormDialog, Input, isoDaysFromToday, useFormState, type FormField } from "@/frame/ui";
import { localNoonTimestamp } from "@/frame/inputs/dates";
import { readCapacity, type NewTourRequest } from "./model";
import { createTour } from "./queries";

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

const FIELDS: readonly FormField<TourForm>[] = [
  { kind: "text", name: "name", label: "نام تور" },
  { kind: "text", name: "destination", label: "مقصد" },
  { kind: "date", name: "departAt", label: "رفت" },
  { kind: "date", name: "returnAt", label: "برگشت" },
  {
    // Not a counted number box: a capacity left empty or below 1 reads as 1 (see `readCapacity`).
    kind: "custom",
    key: "capacity",
    render: ({ values, set }) => {
      const capacity = readCapacity(values.capacity);
      return (
        <Field label="ظرفیت" error={capacity.ok ? undefined : capacity.error}>
          <Input
            dir="ltr"
            inputMode="numeric"
            className="text-left"
            value={values.capacity}
            onChange={(e) => set("capacity", e.target.value)}
            // A box left empty or below 1 reads as 1; show it so.
            onBlur={() => {
              if (capacity.ok) set("capacity", String(capacity.value));
            }}
          />
        </Field>
      );
    },
  },
  { kind: "money", name: "price", label: "قیمت بزرگسال" },
  { kind: "money", name: "childPrice", label: "قیمت کودک" },
];

/** "تور جدید": a tour's dates, capacity and prices. */
export function NewTourDialog({ open, onClose }: { open: boolean; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState<TourForm>(initialForm);
  const values = form.values;
  const capacity = readCapacity(values.capacity);
  const ready =
    values.name.trim() !== "" &&
    values.price !== null &&
    values.price !== 0n &&
    values.departAt !== null &&
    values.returnAt !== null &&
    capacity.ok;

  const close = () => {
    form.reset(initialForm());
    onClose();
  };

  const submit = async () => {
    if (!ready || !capacity.ok || values.price === null) return false;
    await createTour(qc, {
      name: values.name,
      destination: values.destination,
      departAt: localNoonTimestamp(values.departAt)!,
      returnAt: localNoonTimestamp(values.returnAt)!,
      capacity: capacity.value,
      price: values.price.toString(),
      childPrice: (values.childPrice ?? values.price).toString(),
    } satisfies NewTourRequest);
    form.reset(initialForm());
  };

  return (
    // A new tour shows itself in the refreshed list; no notice is needed.
    <FormDialog
      open={open}
      onClose={close}
      title="تور جدید"
      form={form}
      columns={2}
      fields={FIELDS}
      submitDisabled={!ready}
      missing={[
        values.name.trim() === "" && "نام تور",
        values.departAt === null && "رفت",
        values.returnAt === null && "برگشت",
        values.price === null && "قیمت بزرگسال",
      ]}
      submitDisabledReason={
        values.price === 0n
          ? { text: "«قیمت بزرگسال» باید بیشتر از صفر باشد", field: "قیمت بزرگسال" }
          : !capacity.ok
            ? { text: "«ظرفیت» را اصلاح کنید", field: "ظرفیت" }
            : undefined
      }
      onSubmit={submit}
      successMessage={null}
    />
  );
}
