"use client";

import { useMemo } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { FormDialog, Money, QueryError, useFormState } from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { useItemCategories } from "@/shared/lookups";
import {
  SECTION_KINDS,
  SECTION_KIND_LABELS,
  defaultLength,
  pricePerPiece,
  sectionName,
  sectionPieceWeight,
  type SectionKind,
  type SectionSpec,
  type SectionWeight,
  HAS_THICKNESS,
  specFromForm,
  type SectionForm,
} from "./model";
import { addSections } from "./queries";

export const SIZE_LABELS: Readonly<Record<SectionKind, string | null>> = {
  rebar: "قطر (میلی‌متر)",
  ipe: "شماره تیرآهن",
  sheet: null,
  pipe: "قطر خارجی (میلی‌متر)",
  box: "ضلع اول (میلی‌متر)",
  angle: "بال (میلی‌متر)",
};

export const EMPTY_FORM: SectionForm = {
  kind: "rebar",
  size: "16",
  size2: "",
  thickness: "",
  width: "1.25",
  length: "",
  brand: "",
  code: "",
  categoryId: "",
  price: null,
};

export type Preview = { ok: true; weight: SectionWeight; name: string } | { ok: false; error: string };

export const INCOMPLETE = "ابعاد را کامل وارد کنید";

export function previewOf(form: SectionForm): Preview {
  const spec = specFromForm(form);
  const withLength: SectionSpec = { ...spec, length: spec.length ?? defaultLength(spec.section) };
  let weight: SectionWeight;
  try {
    weight = sectionPieceWeight(withLength);
  } catch (e) {
    return { ok: false, error: e instanceof Error ? e.message : INCOMPLETE };
  }
  const piece = Number(weight.pieceKg);
  if (!Number.isFinite(piece) || !(piece > 0)) return { ok: false, error: INCOMPLETE };
  return { ok: true, weight, name: sectionName(withLength, form.brand) };
}

const KIND_OPTIONS = SECTION_KINDS.map((k) => ({ value: k, label: SECTION_KIND_LABELS[k] }));

export function NewSectionDialog({ open, onClose }: { open: boolean; onClose: () => void }) {
  const qc = useQueryClient();
  const categories = useItemCategories();
  const state = useFormState<SectionForm>(EMPTY_FORM);
  const form = state.values;
  const preview = useMemo(() => previewOf(form), [form]);
  const close = () => {
    state.reset(EMPTY_FORM);
    onClose();
  };

  const create = async () => {
    if (!preview.ok) return false;
    const entry: Record<string, unknown> = {
      spec: specFromForm(form),
      categoryId: form.categoryId === "" ? null : form.categoryId,
      pricePerKg: form.price === null ? null : form.price.toString(),
    };
    if (form.brand.trim() !== "") entry.brand = form.brand.trim();
    if (form.code.trim() !== "") entry.code = form.code.trim();
    await addSections(qc, [entry]);
    state.reset(EMPTY_FORM);
  };

  const sizeLabel = SIZE_LABELS[form.kind];
  const unit = preview.ok ? preview.weight.pieceUnit : "";

  return (
    <FormDialog
      open={open}
      onClose={close}
      title="افزودن مقطع"
      wide
      submitLabel="ساخت کالا"
      submitDisabled={!preview.ok}
      submitDisabledReason="ابعاد و قیمت مقطع را کامل و درست وارد کنید"
      successMessage="مقطع با واحدهای شاخه، تن و بندیل ساخته شد"
      onSubmit={create}
      form={state}
      columns={3}
      fields={[
        { kind: "select", name: "kind", label: "نوع مقطع", options: KIND_OPTIONS, autoFocus: true },
        { kind: "number", name: "size", label: sizeLabel ?? "", rule: "lineMeasure", hidden: !sizeLabel },
        { kind: "number", name: "size2", label: "ضلع دوم (میلی‌متر)", rule: "lineMeasure", hidden: form.kind !== "box" },
        { kind: "number", name: "thickness", label: "ضخامت (میلی‌متر)", rule: "lineMeasure", hidden: !HAS_THICKNESS.has(form.kind) },
        { kind: "number", name: "width", label: "عرض (متر)", rule: "lineMeasure", hidden: form.kind !== "sheet" },
        { kind: "number", name: "length", label: `طول (متر، پیش‌فرض ${toPersianDigits(defaultLength(form.kind))})`, rule: "lineMeasure" },
        { kind: "text", name: "brand", label: "کارخانه/برند", placeholder: "ذوب‌آهن" },
        { kind: "code", name: "code", label: "کد (اختیاری)" },
        {
          kind: "select",
          name: "categoryId",
          label: "گروه",
          placeholder: "بدون گروه",
          options: (categories.data ?? []).map((c) => ({ value: String(c.id), label: c.name })),
        },
        { kind: "custom", key: "categories-error", render: () => <QueryError query={categories} /> },
        { kind: "money", name: "price", label: "قیمت هر کیلو" },
      ]}
    >
      <p
        data-testid="section-preview"
        className={preview.ok ? "mt-3 rounded-lg bg-gray-50 p-3 text-sm dark:bg-gray-800" : "mt-3 text-sm text-red-700 dark:text-red-400"}
      >
        {preview.ok ? (
          <>
            {`«${preview.name}» — هر ${unit} ${toPersianDigits(preview.weight.pieceKg)} کیلو`}
            {preview.weight.bundlePieces !== null &&
              `، هر بندیل ${toPersianDigits(preview.weight.bundlePieces)} ${unit} (${toPersianDigits(preview.weight.bundleKg)} کیلو)`}
            {form.price !== null && (
              <>
                {`، قیمت هر ${unit} `}
                <Money value={pricePerPiece(form.price, preview.weight.pieceKg)} />
              </>
            )}
          </>
        ) : (
          preview.error
        )}
      </p>
    </FormDialog>
  );
}
