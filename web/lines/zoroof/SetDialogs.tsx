"use client";

import { useState } from "react";
import { Plus, Trash2 } from "lucide-react";
import { useQueryClient } from "@tanstack/react-query";
import { Button, FormDialog, Field, NumberInput, Select, useFormState, useRowEditor } from "@/frame/ui";
import { toPersianDigits, typedNumberOr } from "@/framework/value";
import { ItemPicker, itemField, type Item } from "@/shared/lookups";
import { BREAKAGE_CAUSES, type BreakageCause, type DishSet } from "./model";
import { breakUpSet, defineSet, recordBreakage, type BreakageBody, type BreakUpBody } from "./queries";

/**
 * Pieces as typed: a whole count, empty 0; undefined when the box refuses
 * the text (a fraction, a word), which shuts the dialog's action.
 */
const pieces = (text: string | undefined) => typedNumberOr(text ?? "", "count", 0);

export function CauseSelect({ label, value, onChange }: { label: string; value: BreakageCause; onChange: (c: BreakageCause) => void }) {
  return (
    <Field label={label}>
      <Select value={value} onChange={(e) => onChange(e.target.value as BreakageCause)}>
        {BREAKAGE_CAUSES.map((c) => (
          <option key={c.value} value={c.value}>
            {c.label}
          </option>
        ))}
      </Select>
    </Field>
  );
}



export function BreakUpDialog({ set, onClose }: { set: DishSet; onClose: () => void }) {
  const qc = useQueryClient();
  const [broken, setBroken] = useState<Record<string, string>>({});
  const [cause, setCause] = useState<BreakageCause>("store");
  const lines = set.components.map((c) => ({ itemId: c.itemId, qty: pieces(broken[c.itemId]) ?? 0 })).filter((l) => l.qty > 0);
  const save = () => {
    // The broken pieces are left out when there are none.
    const body: BreakUpBody = lines.length > 0 ? { n: 1, broken: lines, cause } : { n: 1, cause };
    return breakUpSet(qc, set.id, body);
  };
  return (
    <FormDialog open onClose={onClose} title={`تفکیک یک «${set.name}»`} submitLabel="تفکیک" successMessage="سرویس به تکه تفکیک شد" onSubmit={save}>
      <p className="mb-3 text-sm">اگر تکه‌ای شکسته است تعدادش را بنویسید؛ بقیه تکه‌ها برای فروش تکی به انبار می‌روند.</p>
      <div className="grid gap-3 md:grid-cols-2">
        {set.components.map((c) => (
          <Field key={c.itemId} label={`${c.name} (از ${toPersianDigits(c.qty)})`}>
            <NumberInput
              aria-label={`${c.name} (از ${toPersianDigits(c.qty)})`}
              rule="count"
              text={broken[c.itemId] ?? ""}
              onTextChange={(text) => setBroken((b) => ({ ...b, [c.itemId]: text }))}
            />
          </Field>
        ))}
      </div>
      {lines.length > 0 && (
        <div className="mt-3">
          <CauseSelect label="علت شکستگی" value={cause} onChange={setCause} />
        </div>
      )}
    </FormDialog>
  );
}

export function BreakageDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState({ item: null as Item | null, count: "1", cause: "store" as BreakageCause, note: "" });
  const { item, count, cause, note } = form.values;
  const read = pieces(count);
  const qty = read ?? 0;
  const ready = item !== null && qty > 0;
  const save = () => {
    if (!ready) return false;
    const body: BreakageBody = { lines: [{ itemId: item.id, qty }], cause };
    if (note.trim() !== "") body.note = note.trim();
    return recordBreakage(qc, body);
  };
  const notice = (answer: unknown) => {
    const pieces = (answer as { pieces?: unknown } | null)?.pieces ?? qty;
    return `شکستگی ${toPersianDigits(pieces)} عدد ثبت شد`;
  };
  return (
    <FormDialog
      open
      onClose={onClose}
      title="ثبت شکستگی"
      submitLabel="ثبت"
      submitDisabled={!ready}
      missing={[item === null && "کالا"]}
      submitDisabledReason={read === 0 ? { text: "«تعداد» باید بیشتر از صفر باشد", field: "تعداد" } : undefined}
      successMessage={notice}
      onSubmit={save}
      form={form}
      fields={[
        itemField<typeof form.values>("item", { label: "کالا" }),
        { kind: "number", name: "count", label: "تعداد", rule: "count" },
        { kind: "select", name: "cause", label: "علت", options: BREAKAGE_CAUSES },
        { kind: "text", name: "note", label: "توضیح" },
      ]}
    />
  );
}

export interface ComponentRow {
  item: Item | null;
  qty: string;
}

export const componentValid = (r: ComponentRow) => r.item !== null && (pieces(r.qty) ?? 0) > 0;

export function DefineDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState({ setItem: null as Item | null });
  const { setItem } = form.values;
  const rows = useRowEditor<ComponentRow>({
    empty: () => ({ item: null, qty: "1" }),
    initial: () => [{ item: null, qty: "6" }],
    isValid: componentValid,
  });
  const ready = setItem !== null && rows.valid.length > 0;
  const save = () => {
    if (!ready) return false;
    return defineSet(qc, {
      itemId: setItem.id,
      components: rows.valid.map((r) => ({ itemId: r.item!.id, qty: pieces(r.qty) ?? 0 })),
    });
  };
  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title="تعریف سرویس چندتکه"
      submitLabel="ذخیره"
      submitDisabled={!ready}
      missing={[setItem === null && "کالای سرویس", rows.valid.length === 0 && { label: "تکه‌ها", field: "تکه ردیف ۱" }]}
      successMessage="سرویس تعریف شد"
      onSubmit={save}
      form={form}
      fields={[itemField<typeof form.values>("setItem", { label: "کالای سرویس" })]}
    >
      <div className="mt-3 space-y-2">
        {rows.rows.map((row, i) => (
          <div key={rows.keys[i]} className="flex flex-wrap items-end gap-2">
            <Field label="تکه" className="min-w-56 flex-1">
              <ItemPicker label={`تکه ردیف ${toPersianDigits(i + 1)}`} value={row.item} onChange={(item) => rows.update(i, { item })} />
            </Field>
            <Field label="تعداد در سرویس">
              <NumberInput
                aria-label={`تعداد در سرویس ردیف ${toPersianDigits(i + 1)}`}
                rule="count"
                wrapperClassName="w-28"
                text={row.qty}
                onTextChange={(qty) => rows.update(i, { qty })}
              />
            </Field>
            <Button variant="ghost" aria-label={`حذف ردیف ${toPersianDigits(i + 1)}`} disabled={!rows.canRemove} onClick={() => rows.remove(i)}>
              <Trash2 className="size-4" aria-hidden />
            </Button>
          </div>
        ))}
        <Button variant="secondary" size="sm" onClick={rows.add}>
          <Plus className="size-4" aria-hidden />
          تکه
        </Button>
      </div>
    </FormDialog>
  );
}
