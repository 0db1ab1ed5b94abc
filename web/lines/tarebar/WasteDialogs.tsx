"use client";

import { useQueryClient } from "@tanstack/react-query";
import { recordSpoilage } from "./queries";
import { Field, FormDialog, NumberInput, useFormState } from "@/frame/ui";
import { PRODUCE_DECIMAL, readWeight, type PriceBoardRow } from "./shared";

export function SpoilDialog({ produce, onClose }: { produce: readonly PriceBoardRow[]; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState({ itemId: produce[0]?.itemId ?? "", kg: "", reason: "" });
  const { itemId, kg, reason } = form.values;
  const weight = readWeight(kg);
  const ready = (weight?.value ?? 0) > 0 && reason.trim().length >= 2;

  const save = async () => {
    if (!weight) return false;
    await recordSpoilage(qc, { itemId, kg: weight.value, reason });
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="ثبت ضایعات"
      submitLabel="ثبت"
      submitDisabled={!ready}
      missing={[kg.trim() === "" && "وزن (کیلو)", reason.trim() === "" && "علت"]}
      submitDisabledReason={
        kg.trim() !== "" && !((weight?.value ?? 0) > 0)
          ? { text: "«وزن» باید بیشتر از صفر باشد", field: "وزن (کیلو)" }
          : reason.trim().length === 1
            ? { text: "«علت» دست‌کم دو حرف است", field: "علت" }
            : undefined
      }
      successMessage="ضایعات ثبت شد"
      onSubmit={save}
      form={form}
      fields={[
        { kind: "select", name: "itemId", label: "کالا", autoFocus: true, options: produce.map((p) => ({ value: p.itemId, label: p.name })) },
        {
          kind: "custom",
          key: "kg",
          // Named apart from its label, whose words grow by the box's own refusal.
          render: ({ values, set }) => (
            <Field label="وزن (کیلو)">
              <NumberInput aria-label="وزن (کیلو)" rule={PRODUCE_DECIMAL} text={values.kg} onTextChange={(t) => set("kg", t)} />
            </Field>
          ),
        },
        { kind: "text", name: "reason", label: "علت" },
      ]}
    />
  );
}
