"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { Field, FormDialog, Input, NumberInput, cn, useFormState, useRowEditor } from "@/frame/ui";
import { groupedNumber, readTypedNumber } from "@/framework/value";
import {
  ItemAmountRows,
  ItemSelect,
  emptyItemAmountRow,
  itemAmount,
  itemAmountCounts,
  itemAmountRefused,
  useItemsForSelect,
} from "@/shared/lookups";
import { partNeed, recipeProblem, type RecipePart, type Blend } from "./model";
import { createBlend, makeBlend } from "./queries";


export function RecipeDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const items = useItemsForSelect();
  const rows = useRowEditor({ empty: emptyItemAmountRow, isValid: itemAmountCounts });
  const form = useFormState({ name: "", outputItemId: "", usage: "" });
  const { name, outputItemId, usage } = form.values;
  const parts: RecipePart[] = rows.valid.map((r) => ({ itemId: r.itemId, pct: itemAmount(r) }));
  const problem = recipeProblem(parts);
  // A part whose percentage is no number stops the save rather than being left out of the recipe.
  const ready = name.trim().length >= 2 && outputItemId !== "" && parts.length > 0 && problem === null && !itemAmountRefused(rows.rows);

  const save = async () => {
    await createBlend(qc, { name, outputItemId, usage, parts });
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title="نسخه ترکیب"
      submitDisabled={!ready}
      missing={[name.trim() === "" && "نام ترکیب", outputItemId === "" && "کالای خروجی"]}
      submitDisabledReason={
        name.trim().length === 1
          ? { text: "«نام ترکیب» دست‌کم دو حرف است", field: "نام ترکیب" }
          : parts.length === 0
            ? "دست‌کم یک جزء بیفزایید"
            : itemAmountRefused(rows.rows) || problem !== null
              ? "درصد اجزا را اصلاح کنید"
              : undefined
      }
      successMessage="نسخه ذخیره شد"
      onSubmit={save}
      form={form}
      columns={2}
      fields={[
        { kind: "text", name: "name", label: "نام ترکیب" },
        {
          kind: "custom",
          key: "outputItemId",
          render: ({ values, set }) => (
            <Field label="کالای خروجی">
              <ItemSelect items={items} value={values.outputItemId} onChange={(id) => set("outputItemId", id)} />
            </Field>
          ),
        },
      ]}
    >
      <div className="mt-3">
        <ItemAmountRows rows={rows} items={items} itemLabel="جزء" amountLabel="درصد" removeLabel="حذف جزء" />
      </div>
      <Field label="طرز مصرف" className="mt-3">
        <Input value={usage} onChange={(e) => form.set("usage", e.target.value)} />
      </Field>
      {problem && <p className="mt-2 text-sm text-red-600 dark:text-red-400">{problem}</p>}
    </FormDialog>
  );
}

export function MakeDialog({ blend, onClose }: { blend: Blend; onClose: () => void }) {
  const qc = useQueryClient();
  const [text, setText] = useState("");
  const read = readTypedNumber(text, "lineMeasure");
  const kg = read.ok && read.value !== null ? Number(read.text) : 0;

  const make = async () => {
    await makeBlend(qc, { blendId: blend.id, kg });
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`ساخت ${blend.name}`}
      submitLabel="ساخت"
      submitDisabled={!(kg > 0)}
      missing={[text.trim() === "" && { label: "وزن خروجی (کیلو)", field: "وزن ترکیب" }]}
      submitDisabledReason={text.trim() !== "" ? { text: "«وزن خروجی» باید بیشتر از صفر باشد", field: "وزن ترکیب" } : undefined}
      successMessage={`${blend.name} ساخته شد`}
      onSubmit={make}
    >
      <Field label="وزن خروجی (کیلو)">
        <NumberInput aria-label="وزن ترکیب" rule="lineMeasure" text={text} onTextChange={(t) => setText(t)} />
      </Field>
      {kg > 0 && (
        <ul className="mt-3 space-y-1 text-sm">
          {blend.parts.map((part) => {
            const need = partNeed(kg, part.pct, part.stockKg);
            return (
              <li key={part.itemId} className={cn(need.short && "text-red-600 dark:text-red-400")}>
                {`${part.name}: ${groupedNumber(Number(need.kg))} کیلو (موجود ${groupedNumber(part.stockKg)})`}
              </li>
            );
          })}
        </ul>
      )}
    </FormDialog>
  );
}
