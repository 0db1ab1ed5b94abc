"use client";

import { useQueryClient } from "@tanstack/react-query";
import { Field, FormDialog, Input, todayIso, useFormState, type FormField } from "@/frame/ui";
import { personField, type Person } from "@/shared/lookups";
import { readCount } from "@/framework/value";
import { WEEKDAYS } from "./model";
import { createContract } from "./queries";

interface ContractForm {
  person: Person | null;
  title: string;
  price: bigint | null;
  minimum: string;
  /** The dish of each weekday, in the order of `WEEKDAYS`. */
  menu: string[];
}

const CONTRACT_FIELDS: FormField<ContractForm>[] = [
  personField("person", { label: "سازمان" }),
  { kind: "text", name: "title", label: "عنوان قرارداد" },
  { kind: "money", name: "price", label: "نرخ هر پرس" },
  { kind: "number", name: "minimum", label: "حداقل پرس ماهانه", rule: "count" },
  ...WEEKDAYS.map(
    (day, i): FormField<ContractForm> => ({
      kind: "custom",
      key: `menu-${day}`,
      render: ({ values, set }) => (
        <Field label={`غذای ${day}`}>
          <Input value={values.menu[i]} onChange={(e) => set("menu", values.menu.map((d, j) => (j === i ? e.target.value : d)))} />
        </Field>
      ),
    }),
  ),
];

export function ContractDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState<ContractForm>(() => ({ person: null, title: "", price: null, minimum: "", menu: WEEKDAYS.map(() => "") }));
  const { person, title, price, minimum, menu } = form.values;
  const minMeals = readCount(minimum, { min: 0, empty: 0 });
  const ready = person !== null && title.trim().length >= 2 && price !== null && price > 0n && minMeals.ok;

  const submit = async () => {
    if (!person || price === null || !minMeals.ok) return false;
    await createContract(qc, {
      personId: person.id,
      title: title.trim(),
      mealPrice: price.toString(),
      minMeals: minMeals.value,
      menu: menu.map((d) => d.trim()),
      startsOn: todayIso(),
    });
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title="قرارداد جدید"
      form={form}
      fields={CONTRACT_FIELDS}
      columns={2}
      submitDisabled={!ready}
      missing={[person === null && "سازمان", title.trim() === "" && "عنوان قرارداد", price === null && "نرخ هر پرس"]}
      submitDisabledReason={
        title.trim().length === 1
          ? { text: "«عنوان قرارداد» دست‌کم دو حرف است", field: "عنوان قرارداد" }
          : price !== null && price <= 0n
            ? { text: "«نرخ هر پرس» باید بیشتر از صفر باشد", field: "نرخ هر پرس" }
            : !minMeals.ok
              ? { text: "«حداقل پرس ماهانه» را اصلاح کنید", field: "حداقل پرس ماهانه" }
              : undefined
      }
      onSubmit={submit}
      successMessage="قرارداد ثبت شد"
    />
  );
}
