"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { Field, FormDialog, Input, MoneyInput, NumberInput, todayIso } from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import { readCount } from "@/framework/value";
import { CONTRACTS_KEY, WEEKDAYS } from "./model";

export function ContractDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const [person, setPerson] = useState<Person | null>(null);
  const [title, setTitle] = useState("");
  const [price, setPrice] = useState<bigint | null>(null);
  const [minimum, setMinimum] = useState("");
  const [menu, setMenu] = useState<string[]>(() => WEEKDAYS.map(() => ""));
  const minMeals = readCount(minimum, { min: 0, empty: 0 });
  const ready = person !== null && title.trim().length >= 2 && price !== null && price > 0n && minMeals.ok;

  const submit = async () => {
    if (!person || price === null || !minMeals.ok) return false;
    await apiRequest("/catering/contracts", {
      method: "POST",
      body: {
        personId: person.id,
        title: title.trim(),
        mealPrice: price.toString(),
        minMeals: minMeals.value,
        menu: menu.map((d) => d.trim()),
        startsOn: todayIso(),
      },
    });
    await invalidateAfterWrite(qc, CONTRACTS_KEY);
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title="قرارداد جدید"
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
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="سازمان">
          <PersonPicker label="سازمان" value={person} onChange={setPerson} />
        </Field>
        <Field label="عنوان قرارداد">
          <Input value={title} onChange={(e) => setTitle(e.target.value)} />
        </Field>
        <Field label="نرخ هر پرس">
          <MoneyInput value={price} onValueChange={setPrice} />
        </Field>
        <Field label="حداقل پرس ماهانه">
          <NumberInput rule="count" text={minimum} onTextChange={(t) => setMinimum(t)} />
        </Field>
        {WEEKDAYS.map((day, i) => (
          <Field key={day} label={`غذای ${day}`}>
            <Input value={menu[i]} onChange={(e) => setMenu((m) => m.map((d, j) => (j === i ? e.target.value : d)))} />
          </Field>
        ))}
      </div>
    </FormDialog>
  );
}
