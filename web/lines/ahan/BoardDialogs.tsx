"use client";

import { useMemo, useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { Field, FormDialog, Input, Money, MoneyInput, NumberInput, Select, QueryError } from "@/frame/ui";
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
import { AHAN_BOARD_KEY } from "./shared";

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

export function NewSectionDialog({ open, onClose }: { open: boolean; onClose: () => void }) {
  const qc = useQueryClient();
  const categories = useItemCategories();
  const [form, setForm] = useState<SectionForm>(EMPTY_FORM);
  const set = (patch: Partial<SectionForm>) => setForm((f) => ({ ...f, ...patch }));
  const preview = useMemo(() => previewOf(form), [form]);
  const close = () => {
    setForm(EMPTY_FORM);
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
    await apiRequest("/ahan/catalog", { method: "POST", body: { entries: [entry] } });
    setForm(EMPTY_FORM);
    await invalidateAfterWrite(qc, AHAN_BOARD_KEY);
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
    >
      <div className="grid gap-3 md:grid-cols-3">
        <Field label="نوع مقطع">
          <Select data-autofocus value={form.kind} onChange={(e) => set({ kind: e.target.value as SectionKind })}>
            {SECTION_KINDS.map((k) => (
              <option key={k} value={k}>
                {SECTION_KIND_LABELS[k]}
              </option>
            ))}
          </Select>
        </Field>
        {sizeLabel && (
          <Field label={sizeLabel}>
            <NumberInput rule="lineMeasure" text={form.size} onTextChange={(size) => set({ size })} />
          </Field>
        )}
        {form.kind === "box" && (
          <Field label="ضلع دوم (میلی‌متر)">
            <NumberInput rule="lineMeasure" text={form.size2} onTextChange={(size2) => set({ size2 })} />
          </Field>
        )}
        {HAS_THICKNESS.has(form.kind) && (
          <Field label="ضخامت (میلی‌متر)">
            <NumberInput rule="lineMeasure" text={form.thickness} onTextChange={(thickness) => set({ thickness })} />
          </Field>
        )}
        {form.kind === "sheet" && (
          <Field label="عرض (متر)">
            <NumberInput rule="lineMeasure" text={form.width} onTextChange={(width) => set({ width })} />
          </Field>
        )}
        <Field label={`طول (متر، پیش‌فرض ${toPersianDigits(defaultLength(form.kind))})`}>
          <NumberInput rule="lineMeasure" text={form.length} onTextChange={(length) => set({ length })} />
        </Field>
        <Field label="کارخانه/برند">
          <Input placeholder="ذوب‌آهن" value={form.brand} onChange={(e) => set({ brand: e.target.value })} />
        </Field>
        <Field label="کد (اختیاری)">
          <Input kind="code" value={form.code} onChange={(e) => set({ code: e.target.value })} />
        </Field>
        <Field label="گروه">
          <Select value={form.categoryId} onChange={(e) => set({ categoryId: e.target.value })}>
            <option value="">بدون گروه</option>
            {(categories.data ?? []).map((c) => (
              <option key={String(c.id)} value={String(c.id)}>
                {c.name}
              </option>
            ))}
          </Select>
        </Field>
        <QueryError query={categories} />
        <Field label="قیمت هر کیلو">
          <MoneyInput value={form.price} onValueChange={(price) => set({ price })} />
        </Field>
      </div>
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
