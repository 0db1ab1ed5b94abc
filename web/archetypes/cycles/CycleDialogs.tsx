"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { DateInput, Field, FormDialog, Input, NumberInput, Select, todayIso } from "@/frame/ui";
import { type IsoDate } from "@/framework/value";
import { lifecycleVocabulary, type CycleKind } from "@/framework/engines";
import type { EntityId } from "@/shared/vocabulary";
import { DEFAULT_UNIT, validQuantity } from "./model";
import { cycleKeys } from "./queries";

const { CYCLE_KINDS, CYCLE_KIND_LABEL } = lifecycleVocabulary;

export function NewCycleDialog({ open, onClose, onStarted }: { open: boolean; onClose: () => void; onStarted: (id: EntityId) => void }) {
  const qc = useQueryClient();
  const [kind, setKind] = useState<CycleKind>(CYCLE_KINDS[0]);
  const [title, setTitle] = useState("");
  const [species, setSpecies] = useState("");
  const [startQty, setStartQty] = useState("");
  const [unit, setUnit] = useState(DEFAULT_UNIT[CYCLE_KINDS[0]]);
  const [startDate, setStartDate] = useState<IsoDate | null>(todayIso());
  const [expectedEnd, setExpectedEnd] = useState<IsoDate | null>(null);
  const crop = kind === "crop";
  const qty = validQuantity(startQty);
  const ready = title.trim().length >= 2 && qty !== null && startDate !== null;

  const reset = () => {
    setKind(CYCLE_KINDS[0]);
    setTitle("");
    setSpecies("");
    setStartQty("");
    setUnit(DEFAULT_UNIT[CYCLE_KINDS[0]]);
    setStartDate(todayIso());
    setExpectedEnd(null);
  };

  const submit = async () => {
    const { id } = await apiRequest<{ id: EntityId }>("/x/cycles", {
      method: "POST",
      body: { kind, title: title.trim(), species: species.trim(), unit: unit.trim(), startQty: qty, startDate, expectedEnd },
    });
    await invalidateAfterWrite(qc, cycleKeys.all);
    reset();
    onStarted(id);
  };

  return (
    <FormDialog
      open={open}
      onClose={onClose}
      title="دوره جدید"
      wide
      submitLabel="شروع دوره"
      submitDisabled={!ready}
      missing={[
        title.trim() === "" && { label: "عنوان", field: "عنوان دوره" },
        startQty.trim() === "" && { label: crop ? "سطح زیر کشت" : "تعداد اول دوره", field: "تعداد اول دوره" },
        startDate === null && { label: crop ? "تاریخ کاشت" : "تاریخ جوجه‌ریزی/ورود", field: "تاریخ شروع دوره" },
      ]}
      submitDisabledReason={
        title.trim().length === 1
          ? { text: "«عنوان» دست‌کم دو حرف است", field: "عنوان دوره" }
          : startQty.trim() !== "" && qty === null
            ? { text: `«${crop ? "سطح زیر کشت" : "تعداد اول دوره"}» را اصلاح کنید`, field: "تعداد اول دوره" }
            : undefined
      }
      onSubmit={submit}
      successMessage="دوره شروع شد"
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="نوع">
          <Select
            aria-label="نوع دوره"
            data-autofocus
            value={kind}
            onChange={(e) => {
              const next = e.target.value as CycleKind;
              setKind(next);
              setUnit(DEFAULT_UNIT[next]);
            }}
          >
            {CYCLE_KINDS.map((k) => (
              <option key={k} value={k}>
                {CYCLE_KIND_LABEL[k]}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="عنوان">
          <Input
            aria-label="عنوان دوره"
            placeholder={crop ? "گندم آبی قطعه ۳" : "دوره پاییز سالن ۲"}
            value={title}
            onChange={(e) => setTitle(e.target.value)}
          />
        </Field>
        <Field label={crop ? "محصول" : "گونه"}>
          <Input aria-label="گونه" placeholder={crop ? "گندم" : "مرغ گوشتی"} value={species} onChange={(e) => setSpecies(e.target.value)} />
        </Field>
        <div className="flex items-end gap-2">
          <Field label={crop ? "سطح زیر کشت" : "تعداد اول دوره"} className="flex-1">
            <NumberInput aria-label="تعداد اول دوره" rule="plainQuantity" text={startQty} onTextChange={(t) => setStartQty(t)} />
          </Field>
          <Field label="واحد" className="w-28">
            <Input aria-label="واحد" value={unit} onChange={(e) => setUnit(e.target.value)} />
          </Field>
        </div>
        <Field label={crop ? "تاریخ کاشت" : "تاریخ جوجه‌ریزی/ورود"}>
          <DateInput aria-label="تاریخ شروع دوره" value={startDate} onValueChange={setStartDate} />
        </Field>
        <Field label="پایان پیش‌بینی">
          <DateInput aria-label="پایان پیش‌بینی" value={expectedEnd} onValueChange={setExpectedEnd} />
        </Field>
      </div>
    </FormDialog>
  );
}
