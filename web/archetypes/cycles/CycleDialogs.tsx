"use client";

import { useQueryClient } from "@tanstack/react-query";
import { DateInput, Field, FormDialog, Input, NumberInput, Select, todayIso, useFormState, type FormField } from "@/frame/ui";
import { type IsoDate } from "@/framework/value";
import { lifecycleVocabulary, type CycleKind } from "@/framework/engines";
import type { EntityId } from "@/shared/vocabulary";
import { DEFAULT_UNIT, validQuantity } from "./model";
import { startCycle } from "./queries";

const { CYCLE_KINDS, CYCLE_KIND_LABEL } = lifecycleVocabulary;

interface CycleForm {
  kind: CycleKind;
  title: string;
  species: string;
  startQty: string;
  unit: string;
  startDate: IsoDate | null;
  expectedEnd: IsoDate | null;
}

const newCycle = (): CycleForm => ({
  kind: CYCLE_KINDS[0],
  title: "",
  species: "",
  startQty: "",
  unit: DEFAULT_UNIT[CYCLE_KINDS[0]],
  startDate: todayIso(),
  expectedEnd: null,
});

/** The fields of a new cycle; a crop names its area and sowing where livestock names its head count and arrival. */
function cycleFields(crop: boolean): FormField<CycleForm>[] {
  return [
    {
      kind: "custom",
      key: "kind",
      // Choosing the kind puts its usual unit in.
      render: ({ values, patch }) => (
        <Field label="نوع">
          <Select
            aria-label="نوع دوره"
            data-autofocus
            value={values.kind}
            onChange={(e) => {
              const next = e.target.value as CycleKind;
              patch({ kind: next, unit: DEFAULT_UNIT[next] });
            }}
          >
            {CYCLE_KINDS.map((k) => (
              <option key={k} value={k}>
                {CYCLE_KIND_LABEL[k]}
              </option>
            ))}
          </Select>
        </Field>
      ),
    },
    {
      kind: "custom",
      key: "title",
      render: ({ values, set }) => (
        <Field label="عنوان">
          <Input
            aria-label="عنوان دوره"
            placeholder={crop ? "گندم آبی قطعه ۳" : "دوره پاییز سالن ۲"}
            value={values.title}
            onChange={(e) => set("title", e.target.value)}
          />
        </Field>
      ),
    },
    {
      kind: "custom",
      key: "species",
      render: ({ values, set }) => (
        <Field label={crop ? "محصول" : "گونه"}>
          <Input aria-label="گونه" placeholder={crop ? "گندم" : "مرغ گوشتی"} value={values.species} onChange={(e) => set("species", e.target.value)} />
        </Field>
      ),
    },
    {
      kind: "custom",
      key: "startQty",
      render: ({ values, set }) => (
        <div className="flex items-end gap-2">
          <Field label={crop ? "سطح زیر کشت" : "تعداد اول دوره"} className="flex-1">
            <NumberInput aria-label="تعداد اول دوره" rule="plainQuantity" text={values.startQty} onTextChange={(t) => set("startQty", t)} />
          </Field>
          <Field label="واحد" className="w-28">
            <Input aria-label="واحد" value={values.unit} onChange={(e) => set("unit", e.target.value)} />
          </Field>
        </div>
      ),
    },
    {
      kind: "custom",
      key: "startDate",
      render: ({ values, set }) => (
        <Field label={crop ? "تاریخ کاشت" : "تاریخ جوجه‌ریزی/ورود"}>
          <DateInput aria-label="تاریخ شروع دوره" value={values.startDate} onValueChange={(v) => set("startDate", v)} />
        </Field>
      ),
    },
    { kind: "date", name: "expectedEnd", label: "پایان پیش‌بینی" },
  ];
}

export function NewCycleDialog({ open, onClose, onStarted }: { open: boolean; onClose: () => void; onStarted: (id: EntityId) => void }) {
  const qc = useQueryClient();
  const form = useFormState<CycleForm>(newCycle);
  const { kind, title, species, startQty, unit, startDate, expectedEnd } = form.values;
  const crop = kind === "crop";
  const qty = validQuantity(startQty);
  const ready = title.trim().length >= 2 && qty !== null && startDate !== null;

  const submit = async () => {
    if (qty === null || startDate === null) return false;
    const { id } = await startCycle(qc, { kind, title: title.trim(), species: species.trim(), unit: unit.trim(), startQty: qty, startDate, expectedEnd });
    form.reset(newCycle());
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
      form={form}
      columns={2}
      fields={cycleFields(crop)}
    />
  );
}
