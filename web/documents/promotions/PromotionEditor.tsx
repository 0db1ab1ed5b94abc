"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { Plus, Trash2, X } from "lucide-react";
import { PROMOTION_KINDS, PROMOTION_LABELS, WEEKDAYS, type PromotionKind } from "@/framework/promotions";
import { apiRequest } from "@/frame/api";
import { KeptDraftNotice, useKeptDraft } from "@/frame/drafts";
import { AsyncCombobox, Badge, Button, DateInput, Field, FormDialog, Input, MoneyInput, Select, TimeInput, NumberInput, QueryError } from "@/frame/ui";
import { lookupItems, useItemCategories, type Item } from "@/shared/lookups";
import { emptyForm, formToInput, rowToForm, type PromotionForm } from "./form";
import type { PromotionRow } from "@/shared/promotions/normalize";
import { ACTIVE_PROMOTIONS_KEY, PROMOTIONS_KEY } from "@/shared/promotions/useActivePromotions";
import { promotionKeys } from "./queries";
import { keptPromotionSchema } from "./keptDraft";

export interface PromotionEditorProps {
  /** The promotion to edit; null for a new one. */
  promotion: PromotionRow | null;
  onClose: () => void;
}

const PERCENT_LABEL: Partial<Record<PromotionKind, string>> = {
  percent: "درصد تخفیف",
  basket: "درصد تخفیف سبد (یا مبلغ در کادر بعد)",
};

const AMOUNT_LABEL: Partial<Record<PromotionKind, string>> = {
  amount: "مبلغ تخفیف هر عدد",
  "fixed-price": "قیمت ویژه هر عدد",
  basket: "مبلغ تخفیف سبد",
};

function Check({ label, checked, onChange }: { label: string; checked: boolean; onChange: (v: boolean) => void }) {
  return (
    <label className="flex items-center gap-2 text-sm">
      <input type="checkbox" checked={checked} onChange={(e) => onChange(e.target.checked)} />
      {label}
    </label>
  );
}

/**
 * The editor of one promotion, in a wide dialog. The page mounts it for each
 * opening, so it starts from the row (or the defaults of a new promotion).
 */
export function PromotionEditor({ promotion, onClose }: PromotionEditorProps) {
  const qc = useQueryClient();
  const categories = useItemCategories();
  const [form, setForm] = useState<PromotionForm>(() => (promotion ? rowToForm(promotion) : emptyForm()));
  // Remounts the item search after each pick so that its box is empty again.
  const [searchRound, setSearchRound] = useState(0);
  const set = (patch: Partial<PromotionForm>) => setForm((f) => ({ ...f, ...patch }));
  // What is typed is kept on this device until it is saved, also when the dialog is closed without saving.
  const kept = useKeptDraft(`promotion:${promotion?.id ?? "new"}`, form, { schema: keptPromotionSchema, restore: setForm });
  const kind = form.kind;

  const save = async () => {
    const body = formToInput(form);
    if (promotion) await apiRequest(`/promotions/${promotion.id}`, { method: "PUT", body });
    else await apiRequest("/promotions", { method: "POST", body });
    kept.saved();
    await Promise.all([
      qc.invalidateQueries({ queryKey: promotionKeys.all }),
      qc.invalidateQueries({ queryKey: promotionKeys.active }),
    ]);
  };

  const addItem = (item: Item | null) => {
    if (!item) return;
    setForm((f) => (f.items.some((i) => i.id === item.id) ? f : { ...f, items: [...f.items, { id: item.id, name: item.name }] }));
    setSearchRound((n) => n + 1);
  };

  const addCategory = (id: string) => {
    if (!id) return;
    setForm((f) => (f.categoryIds.includes(id) ? f : { ...f, categoryIds: [...f.categoryIds, id] }));
  };

  const categoryName = (id: string) => categories.data?.find((c) => c.id === id)?.name ?? id;

  const setTier = (index: number, patch: Partial<PromotionForm["tiers"][number]>) =>
    setForm((f) => ({ ...f, tiers: f.tiers.map((t, i) => (i === index ? { ...t, ...patch } : t)) }));

  const toggleDay = (day: number, on: boolean) =>
    setForm((f) => ({ ...f, weekdays: on ? [...f.weekdays.filter((d) => d !== day), day] : f.weekdays.filter((d) => d !== day) }));

  return (
    <FormDialog
      open
      onClose={onClose}
      title={promotion ? "ویرایش جشنواره" : "جشنواره جدید"}
      wide
      submitDisabled={form.name.trim().length < 2}
      missing={[form.name.trim() === "" && "نام (روی رسید چاپ می‌شود)"]}
      submitDisabledReason={form.name.trim().length === 1 ? { text: "«نام» دست‌کم دو حرف است", field: "نام (روی رسید چاپ می‌شود)" } : undefined}
      successMessage="جشنواره ذخیره شد"
      onSubmit={save}
    >
      <KeptDraftNotice draft={kept} className="mb-0" />
      <div className="grid gap-3 sm:grid-cols-2">
        <Field label="نام (روی رسید چاپ می‌شود)">
          <Input value={form.name} placeholder="شیر ۲ بخر ۱ ببر" onChange={(e) => set({ name: e.target.value })} />
        </Field>
        <Field label="نوع">
          <Select value={kind} onChange={(e) => set({ kind: e.target.value as PromotionKind })}>
            {PROMOTION_KINDS.map((k) => (
              <option key={k} value={k}>
                {PROMOTION_LABELS[k]}
              </option>
            ))}
          </Select>
        </Field>

        {PERCENT_LABEL[kind] && (
          <Field label={PERCENT_LABEL[kind]}>
            <NumberInput rule="rate" placeholder="10" text={form.percent} onTextChange={(percent) => set({ percent })} />
          </Field>
        )}
        {AMOUNT_LABEL[kind] && (
          <Field label={AMOUNT_LABEL[kind]}>
            <MoneyInput value={form.amount} onValueChange={(amount) => set({ amount })} />
          </Field>
        )}
        {kind === "bxgy" && (
          <div className="flex flex-col gap-1 text-sm">
            <span className="font-medium text-gray-700 dark:text-gray-300">بخر / ببر (رایگان)</span>
            <div className="flex items-center gap-2">
              <Input
                aria-label="بخر"
                inputMode="numeric"
                dir="ltr"
                value={form.buyQty}
                onChange={(e) => set({ buyQty: e.target.value })}
              />
              <span>+</span>
              <Input
                aria-label="ببر"
                inputMode="numeric"
                dir="ltr"
                value={form.getQty}
                onChange={(e) => set({ getQty: e.target.value })}
              />
            </div>
          </div>
        )}
        {kind === "basket" && (
          <Field label="حداقل مبلغ خرید">
            <MoneyInput value={form.minTotal} onValueChange={(minTotal) => set({ minTotal })} />
          </Field>
        )}
      </div>

      {kind === "tiered" && (
        <div className="flex flex-col gap-2 text-sm">
          <span className="font-medium text-gray-700 dark:text-gray-300">
            پله‌ها (جمع مقدار اقلام مشمول در فاکتور ← درصد تخفیف همه آن اقلام)
          </span>
          {form.tiers.map((tier, i) => (
            <div key={i} className="flex items-center gap-2" data-testid="tier">
              <NumberInput
                aria-label="حداقل مقدار"
                rule="quantity"
                placeholder="10"
                text={tier.minQty}
                onTextChange={(minQty) => setTier(i, { minQty })}
              />
              <span className="whitespace-nowrap">به بالا</span>
              <NumberInput aria-label="درصد" rule="rate" placeholder="3" text={tier.percent} onTextChange={(percent) => setTier(i, { percent })} />
              <span>٪</span>
              <Button
                variant="ghost"
                size="sm"
                aria-label="حذف پله"
                disabled={form.tiers.length <= 1}
                onClick={() => setForm((f) => ({ ...f, tiers: f.tiers.filter((_, j) => j !== i) }))}
              >
                <Trash2 className="h-4 w-4" />
              </Button>
            </div>
          ))}
          <div>
            <Button
              variant="outline"
              size="sm"
              onClick={() => setForm((f) => ({ ...f, tiers: [...f.tiers, { minQty: "", percent: "" }] }))}
            >
              <Plus className="h-4 w-4" />
              پله
            </Button>
          </div>
        </div>
      )}

      {kind !== "basket" && (
        <div className="flex flex-col gap-2">
          <Check label="همه کالاها" checked={form.allItems} onChange={(allItems) => set({ allItems })} />
          {!form.allItems && (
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
              {(form.items.length > 0 || form.categoryIds.length > 0) && (
                <div className="flex flex-wrap gap-1">
                  {form.items.map((item) => (
                    <Badge key={`i-${item.id}`}>
                      {item.name}
                      <button
                        type="button"
                        aria-label={`حذف ${item.name}`}
                        className="ms-1"
                        onClick={() => setForm((f) => ({ ...f, items: f.items.filter((i) => i.id !== item.id) }))}
                      >
                        <X className="h-3 w-3" />
                      </button>
                    </Badge>
                  ))}
                  {form.categoryIds.map((id) => (
                    <Badge key={`c-${id}`} tone="blue">
                      {"گروه " + categoryName(id)}
                      <button
                        type="button"
                        aria-label={`حذف گروه ${categoryName(id)}`}
                        className="ms-1"
                        onClick={() => setForm((f) => ({ ...f, categoryIds: f.categoryIds.filter((c) => c !== id) }))}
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
      )}

      <div className="grid gap-3 sm:grid-cols-2">
        <Field label="از تاریخ">
          <DateInput value={form.startsOn} onValueChange={(startsOn) => set({ startsOn })} />
        </Field>
        <Field label="تا تاریخ (خالی = بی‌پایان)">
          <DateInput value={form.endsOn} onValueChange={(endsOn) => set({ endsOn })} />
        </Field>
      </div>

      <fieldset className="flex flex-col gap-1 text-sm">
        <legend className="font-medium text-gray-700 dark:text-gray-300">روزهای هفته (هیچ‌کدام = همه روزها)</legend>
        <div className="flex flex-wrap gap-3">
          {WEEKDAYS.map((d) => (
            <Check key={d.day} label={d.label} checked={form.weekdays.includes(d.day)} onChange={(on) => toggleDay(d.day, on)} />
          ))}
        </div>
      </fieldset>

      <div className="grid gap-3 sm:grid-cols-3">
        <Field label="از ساعت">
          <TimeInput aria-label="از ساعت" value={form.from} onValueChange={(from) => set({ from })} />
        </Field>
        <Field label="تا ساعت">
          <TimeInput aria-label="تا ساعت" value={form.to} onValueChange={(to) => set({ to })} />
        </Field>
        <Field label="اولویت (بیشتر = اول)">
          <Input inputMode="numeric" dir="ltr" value={form.priority} onChange={(e) => set({ priority: e.target.value })} />
        </Field>
      </div>

      <Check
        label="فقط اعضای باشگاه (مشتری ثبت‌شده با موبایل)"
        checked={form.membersOnly}
        onChange={(membersOnly) => set({ membersOnly })}
      />
      <Check label="فعال" checked={form.isActive} onChange={(isActive) => set({ isActive })} />
    </FormDialog>
  );
}
