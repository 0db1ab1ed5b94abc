"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { Plus, Trash2, X } from "lucide-react";
import { PROMOTION_KINDS, PROMOTION_LABELS, WEEKDAYS, type PromotionKind } from "@/framework/promotions";
import { documentVersion, KeptDraftNotice, useKeptDraft } from "@/frame/drafts";
import {
  AsyncCombobox,
  Badge,
  Button,
  Check,
  DateInput,
  Field,
  FormDialog,
  Select,
  TimeInput,
  NumberInput,
  QueryError,
  useFormState,
  type FormField,
  type FormState,
} from "@/frame/ui";
import { lookupItems, useItemCategories, type Item } from "@/shared/lookups";
import { amountLabel, cannotApply, emptyForm, formToInput, halfWindow, percentLabel, rowToForm, TO_DATE_LABEL, type PromotionForm } from "./form";
import type { PromotionRow } from "@/shared/promotions/normalize";
import { savePromotion } from "./queries";
import { keptPromotionSchema } from "./keptDraft";

export interface PromotionEditorProps {
  /** The promotion to edit; null for a new one. */
  promotion: PromotionRow | null;
  onClose: () => void;
}

const NAME_LABEL = "نام (روی رسید چاپ می‌شود)";

/** The editor's first block: the name, the kind and what the kind gives; the fields of other kinds are left out. */
function ruleFields(kind: PromotionKind): FormField<PromotionForm>[] {
  return [
    { kind: "text", name: "name", label: NAME_LABEL, placeholder: "شیر ۲ بخر ۱ ببر" },
    { kind: "select", name: "kind", label: "نوع", options: PROMOTION_KINDS.map((k) => ({ value: k, label: PROMOTION_LABELS[k] })) },
    { kind: "number", name: "percent", label: percentLabel(kind) ?? "", rule: "rate", placeholder: "10", hidden: !percentLabel(kind) },
    { kind: "money", name: "amount", label: amountLabel(kind) ?? "", hidden: !amountLabel(kind) },
    {
      // Two boxes under one caption: "buy" + "get free".
      kind: "custom",
      key: "bxgy",
      hidden: kind !== "bxgy",
      render: ({ values, set }) => (
        <div className="flex flex-col gap-1 text-sm">
          <span className="font-medium text-gray-700 dark:text-gray-300">بخر / ببر (رایگان)</span>
          <div className="flex items-center gap-2">
            <NumberInput aria-label="بخر" rule="count" text={values.buyQty} onTextChange={(t) => set("buyQty", t)} />
            <span>+</span>
            <NumberInput aria-label="ببر" rule="count" text={values.getQty} onTextChange={(t) => set("getQty", t)} />
          </div>
        </div>
      ),
    },
    { kind: "money", name: "minTotal", label: "حداقل مبلغ خرید", hidden: kind !== "basket" },
  ];
}

/** The steps of a tiered promotion: from a quantity up, a percent off every covered item. */
function Tiers({ form }: { form: FormState<PromotionForm> }) {
  const { tiers } = form.values;
  const setTier = (index: number, patch: Partial<PromotionForm["tiers"][number]>) =>
    form.set(
      "tiers",
      tiers.map((t, i) => (i === index ? { ...t, ...patch } : t)),
    );
  return (
    <div className="flex flex-col gap-2 text-sm">
      <span className="font-medium text-gray-700 dark:text-gray-300">پله‌ها (جمع مقدار اقلام مشمول در فاکتور ← درصد تخفیف همه آن اقلام)</span>
      {tiers.map((tier, i) => (
        <div key={i} className="flex items-center gap-2" data-testid="tier">
          <NumberInput aria-label="حداقل مقدار" rule="quantity" placeholder="10" text={tier.minQty} onTextChange={(minQty) => setTier(i, { minQty })} />
          <span className="whitespace-nowrap">به بالا</span>
          <NumberInput aria-label="درصد" rule="rate" placeholder="3" text={tier.percent} onTextChange={(percent) => setTier(i, { percent })} />
          <span>٪</span>
          <Button
            variant="ghost"
            size="sm"
            aria-label="حذف پله"
            disabled={tiers.length <= 1}
            onClick={() =>
              form.set(
                "tiers",
                tiers.filter((_, j) => j !== i),
              )
            }
          >
            <Trash2 className="h-4 w-4" />
          </Button>
        </div>
      ))}
      <div>
        <Button variant="outline" size="sm" onClick={() => form.set("tiers", [...tiers, { minQty: "", percent: "" }])}>
          <Plus className="h-4 w-4" />
          پله
        </Button>
      </div>
    </div>
  );
}

/** Which items the promotion covers: all, or the items and groups picked, each removable. */
function Coverage({ form }: { form: FormState<PromotionForm> }) {
  const categories = useItemCategories();
  const { values, set } = form;
  // Remounts the item search after each pick so that its box is empty again.
  const [searchRound, setSearchRound] = useState(0);
  const categoryName = (id: string) => categories.data?.find((c) => c.id === id)?.name ?? id;

  const addItem = (item: Item | null) => {
    if (!item) return;
    if (!values.items.some((i) => i.id === item.id)) set("items", [...values.items, { id: item.id, name: item.name }]);
    setSearchRound((n) => n + 1);
  };
  const addCategory = (id: string) => {
    if (id && !values.categoryIds.includes(id)) set("categoryIds", [...values.categoryIds, id]);
  };

  return (
    <div className="flex flex-col gap-2">
      <Check label="همه کالاها" checked={values.allItems} onCheckedChange={(allItems) => set("allItems", allItems)} />
      {!values.allItems && (
        <>
          <div className="grid gap-2 sm:grid-cols-2">
            <AsyncCombobox<Item>
              key={searchRound}
              fetcher={(text) => lookupItems(text)}
              value={null}
              onChange={addItem}
              getKey={(i) => i.id}
              getLabel={(i) => i.name}
              getHint={(i) => i.code}
              hintKind="code"
              placeholder="افزودن کالا…"
              aria-label="افزودن کالا"
            />
            <Select aria-label="افزودن گروه کالا" value="" onChange={(e) => addCategory(e.target.value)}>
              <option value="">افزودن گروه کالا (با زیرگروه‌ها)…</option>
              {(categories.data ?? []).map((c) => (
                <option key={c.id} value={c.id}>
                  {c.name}
                </option>
              ))}
            </Select>
            <QueryError query={categories} />
          </div>
          {(values.items.length > 0 || values.categoryIds.length > 0) && (
            <div className="flex flex-wrap gap-1">
              {values.items.map((item) => (
                <Badge key={`i-${item.id}`}>
                  {item.name}
                  <button
                    type="button"
                    aria-label={`حذف ${item.name}`}
                    className="ms-1"
                    onClick={() =>
                      set(
                        "items",
                        values.items.filter((i) => i.id !== item.id),
                      )
                    }
                  >
                    <X className="h-3 w-3" />
                  </button>
                </Badge>
              ))}
              {values.categoryIds.map((id) => (
                <Badge key={`c-${id}`} tone="blue">
                  {"گروه " + categoryName(id)}
                  <button
                    type="button"
                    aria-label={`حذف گروه ${categoryName(id)}`}
                    className="ms-1"
                    onClick={() =>
                      set(
                        "categoryIds",
                        values.categoryIds.filter((c) => c !== id),
                      )
                    }
                  >
                    <X className="h-3 w-3" />
                  </button>
                </Badge>
              ))}
            </div>
          )}
        </>
      )}
    </div>
  );
}

/** When the promotion runs: its dates, weekdays and hours, and its priority among the others. */
function Schedule({ form }: { form: FormState<PromotionForm> }) {
  const { values, set } = form;
  const toggleDay = (day: number, on: boolean) =>
    set("weekdays", on ? [...values.weekdays.filter((d) => d !== day), day] : values.weekdays.filter((d) => d !== day));
  return (
    <>
      <div className="grid gap-3 sm:grid-cols-2">
        <Field label="از تاریخ">
          <DateInput value={values.startsOn} onValueChange={(startsOn) => set("startsOn", startsOn)} />
        </Field>
        <Field label={TO_DATE_LABEL}>
          <DateInput value={values.endsOn} onValueChange={(endsOn) => set("endsOn", endsOn)} />
        </Field>
      </div>

      <fieldset className="flex flex-col gap-1 text-sm">
        <legend className="font-medium text-gray-700 dark:text-gray-300">روزهای هفته (هیچ‌کدام = همه روزها)</legend>
        <div className="flex flex-wrap gap-3">
          {WEEKDAYS.map((d) => (
            <Check key={d.day} label={d.label} checked={values.weekdays.includes(d.day)} onCheckedChange={(on) => toggleDay(d.day, on)} />
          ))}
        </div>
      </fieldset>

      <div className="grid gap-3 sm:grid-cols-3">
        <Field label="از ساعت">
          <TimeInput aria-label="از ساعت" value={values.from} onValueChange={(from) => set("from", from)} />
        </Field>
        <Field label="تا ساعت">
          <TimeInput aria-label="تا ساعت" value={values.to} onValueChange={(to) => set("to", to)} />
        </Field>
        <Field label="اولویت (بیشتر = اول)">
          <NumberInput rule="signedCount" text={values.priority} onTextChange={(t) => set("priority", t)} />
        </Field>
      </div>
    </>
  );
}

/**
 * The editor of one promotion, in a wide dialog. The page mounts it for each
 * opening, so it starts from the row (or the defaults of a new promotion).
 */
export function PromotionEditor({ promotion, onClose }: PromotionEditorProps) {
  const qc = useQueryClient();
  const form = useFormState<PromotionForm>(() => (promotion ? rowToForm(promotion) : emptyForm()));
  const { values } = form;
  // What is typed is kept on this device until it is saved, also when the dialog is closed without saving.
  // A draft typed over an older version of the promotion is put back only when the user chooses it.
  const kept = useKeptDraft(`promotion:${promotion?.id ?? "new"}`, values, {
    schema: keptPromotionSchema,
    restore: (k) => form.reset(k),
    basis: promotion ? documentVersion(promotion) : null,
  });
  const kind = values.kind;
  const nameReason = values.name.trim().length === 1 ? { text: "«نام» دست‌کم دو حرف است", field: NAME_LABEL } : null;
  // A rule that could never take anything off is not saved as if it ran.
  const applyReason = cannotApply(values);

  const save = async () => {
    await savePromotion(qc, promotion?.id ?? null, formToInput(values));
    kept.saved();
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={promotion ? "ویرایش جشنواره" : "جشنواره جدید"}
      wide
      form={form}
      columns={2}
      fields={[
        // The notice of a restored draft above the fields, across both columns.
        { kind: "custom", key: "kept", render: () => <KeptDraftNotice draft={kept} className="mb-0 sm:col-span-2" /> },
        ...ruleFields(kind),
      ]}
      submitDisabled={values.name.trim().length < 2 || applyReason !== null}
      missing={[values.name.trim() === "" && NAME_LABEL, halfWindow(values)]}
      submitDisabledReason={nameReason ?? applyReason ?? undefined}
      successMessage="جشنواره ذخیره شد"
      onSubmit={save}
    >
      {kind === "tiered" && <Tiers form={form} />}
      {kind !== "basket" && <Coverage form={form} />}
      <Schedule form={form} />
      <Check label="فقط اعضای باشگاه (مشتری ثبت‌شده با موبایل)" checked={values.membersOnly} onCheckedChange={(membersOnly) => form.set("membersOnly", membersOnly)} />
      <Check label="فعال" checked={values.isActive} onCheckedChange={(isActive) => form.set("isActive", isActive)} />
    </FormDialog>
  );
}
