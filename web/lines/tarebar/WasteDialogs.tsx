"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { Field, FormDialog, Input, NumberInput, Select } from "@/frame/ui";
import { PRODUCE_DECIMAL, TAREBAR_BOARD_KEY, TAREBAR_WASTE_KEY, readWeight, type PriceBoardRow } from "./shared";

export function SpoilDialog({ produce, onClose }: { produce: readonly PriceBoardRow[]; onClose: () => void }) {
  const qc = useQueryClient();
  const [itemId, setItemId] = useState(produce[0]?.itemId ?? "");
  const [kg, setKg] = useState("");
  const [reason, setReason] = useState("");
  const weight = readWeight(kg);
  const ready = (weight?.value ?? 0) > 0 && reason.trim().length >= 2;

  const save = async () => {
    if (!weight) return false;
    await apiRequest("/tarebar/spoil", { method: "POST", body: { itemId, kg: weight.value, reason } });
    await invalidateAfterWrite(qc, TAREBAR_BOARD_KEY, TAREBAR_WASTE_KEY);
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
    >
      <div className="grid gap-3">
        <Field label="کالا">
          <Select data-autofocus value={itemId} onChange={(e) => setItemId(e.target.value)}>
            {produce.map((p) => (
              <option key={p.itemId} value={p.itemId}>
                {p.name}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="وزن (کیلو)">
          <NumberInput aria-label="وزن (کیلو)" rule={PRODUCE_DECIMAL} text={kg} onTextChange={(t) => setKg(t)} />
        </Field>
        <Field label="علت">
          <Input value={reason} onChange={(e) => setReason(e.target.value)} />
        </Field>
      </div>
    </FormDialog>
  );
}
