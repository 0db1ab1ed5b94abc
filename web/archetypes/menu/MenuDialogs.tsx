"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { Trash2, X } from "lucide-react";
import { Badge, Button, Field, FormDialog, Input, MoneyInput, NumberInput, Select, QueryError, useFormState, type FormField, type FormState } from "@/frame/ui";
import { ItemPicker, useItemCategories, type Item } from "@/shared/lookups";
import type { ModifierGroup } from "@/archetypes/table";
import {
  draftReady,
  groupBody,
  groupDraft,
  optionDraft,
  type GroupDraft,
  type OptionDraft,
} from "./model";
import { saveModifierGroup } from "./queries";

function OptionRow({
  n,
  option,
  onChange,
  onRemove,
}: {
  n: number;
  option: OptionDraft;
  onChange: (o: OptionDraft) => void;
  onRemove: () => void;
}) {
  const picked = option.chosen ? ({ id: option.chosen.id, name: option.chosen.name } as Item) : null;
  return (
    <div className="grid items-start gap-2 md:grid-cols-[2fr_2fr_3fr_1.5fr_auto]">
      <Input aria-label={`نام گزینه ${n}`} placeholder="باگت" value={option.name} onChange={(e) => onChange({ ...option, name: e.target.value })} />
      <MoneyInput aria-label={`قیمت اضافه گزینه ${n}`} value={option.price} onValueChange={(price) => onChange({ ...option, price })} />
      <ItemPicker
        label={`ماده مصرفی گزینه ${n}`}
        kind="goods"
        placeholder={option.stored.length > 0 ? "ماده فعلی حفظ می‌شود" : "ماده مصرفی (اختیاری)"}
        value={picked}
        onChange={(item) => onChange({ ...option, chosen: item ? { id: item.id, name: item.name } : null })}
      />
      <NumberInput
        aria-label={`مقدار ماده گزینه ${n}`}
        rule="quantity"
        text={option.qty.text}
        onTextChange={(text, reading) => onChange({ ...option, qty: { text, reading } })}
      />
      <Button type="button" size="sm" variant="ghost" aria-label="حذف گزینه" onClick={onRemove}>
        <Trash2 className="h-4 w-4" />
      </Button>
    </div>
  );
}

/** Where the group applies: a menu group or a menu item added, each shown with its way off. */
function AppliesTo({ form }: { form: FormState<GroupDraft> }) {
  const { values: draft, set } = form;
  const categories = useItemCategories();
  const [addingItem, setAddingItem] = useState<Item | null>(null);
  const categoryName = (id: string) => categories.data?.find((c) => String(c.id) === String(id))?.name ?? "…";
  return (
    <div className="space-y-4 sm:col-span-3">
      <div className="grid gap-3 md:grid-cols-2">
        <Select
          aria-label="افزودن گروه منو"
          value=""
          onChange={(e) => {
            const id = e.target.value;
            if (id && !draft.categoryIds.some((c) => String(c) === id)) set("categoryIds", [...draft.categoryIds, id]);
          }}
        >
          <option value="">برای گروه منو…</option>
          {(categories.data ?? []).map((c) => (
            <option key={String(c.id)} value={String(c.id)}>
              {c.name}
            </option>
          ))}
        </Select>
        <QueryError query={categories} />
        <ItemPicker
          label="افزودن قلم منو"
          placeholder="برای قلم منو…"
          value={addingItem}
          onChange={(item) => {
            setAddingItem(null);
            if (item && !draft.items.some((i) => String(i.id) === String(item.id))) set("items", [...draft.items, { id: item.id, name: item.name }]);
          }}
        />
      </div>
      {(draft.categoryIds.length > 0 || draft.items.length > 0) && (
        <div className="flex flex-wrap gap-2" data-testid="applies-to">
          {draft.categoryIds.map((id) => (
            <span key={"c" + id} className="inline-flex items-center gap-1">
              <Badge tone="blue">گروه {categoryName(String(id))}</Badge>
              <button type="button" aria-label="حذف گروه منو" onClick={() => set("categoryIds", draft.categoryIds.filter((c) => c !== id))}>
                <X className="h-3 w-3" />
              </button>
            </span>
          ))}
          {draft.items.map((item) => (
            <span key={"i" + item.id} className="inline-flex items-center gap-1">
              <Badge>{item.name}</Badge>
              <button type="button" aria-label="حذف قلم" onClick={() => set("items", draft.items.filter((i) => i.id !== item.id))}>
                <X className="h-3 w-3" />
              </button>
            </span>
          ))}
        </div>
      )}
    </div>
  );
}

/** The group's options, each with its extra price and what it takes from stock, and one more. */
function OptionsField({ form }: { form: FormState<GroupDraft> }) {
  const { values: draft, set } = form;
  return (
    <div className="space-y-2 sm:col-span-3">
      <p className="text-sm font-medium">گزینه‌ها</p>
      {draft.options.map((option, i) => (
        <OptionRow
          key={option.uid}
          n={i + 1}
          option={option}
          onChange={(o) => set("options", draft.options.map((x, j) => (j === i ? o : x)))}
          onRemove={() => set("options", draft.options.filter((_, j) => j !== i))}
        />
      ))}
      <Button type="button" size="sm" variant="outline" onClick={() => set("options", [...draft.options, optionDraft()])}>
        گزینه دیگر
      </Button>
    </div>
  );
}

/** A choice count of the group (its least or most), kept with its reading. */
function countField(name: "min" | "max", label: string): FormField<GroupDraft> {
  return {
    kind: "custom",
    key: name,
    render: ({ values, set }) => (
      <Field label={label}>
        <NumberInput aria-label={label} text={values[name].text} onTextChange={(text, reading) => set(name, { text, reading })} />
      </Field>
    ),
  };
}

const GROUP_FIELDS: FormField<GroupDraft>[] = [
  {
    kind: "custom",
    key: "name",
    render: ({ values, set }) => (
      <Field label="نام گروه">
        <Input aria-label="نام گروه افزودنی" placeholder="نوع نان" value={values.name} onChange={(e) => set("name", e.target.value)} />
      </Field>
    ),
  },
  countField("min", "حداقل انتخاب"),
  countField("max", "حداکثر انتخاب"),
  { kind: "custom", key: "appliesTo", render: (form) => <AppliesTo form={form} /> },
  { kind: "custom", key: "options", render: (form) => <OptionsField form={form} /> },
  { kind: "check", name: "isActive", label: "فعال", className: "flex items-center gap-2 text-sm sm:col-span-3" },
];

export function GroupEditor({ group, onClose }: { group: ModifierGroup | null; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState<GroupDraft>(() => groupDraft(group ?? undefined));
  const draft = form.values;

  const submit = async () => {
    if (!draftReady(draft)) return false;
    const body = groupBody(draft);
    await saveModifierGroup(qc, group ? group.id : null, body);
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title={group ? "ویرایش گروه افزودنی" : "گروه افزودنی جدید"}
      submitDisabled={!draftReady(draft)}
      missing={[
        draft.name.trim() === "" && { label: "نام گروه", field: "نام گروه افزودنی" },
        !draft.options.some((o) => o.name.trim() !== "") && { label: "گزینه‌ها", field: "نام گزینه 1" },
      ]}
      submitDisabledReason={draft.name.trim().length === 1 ? { text: "«نام گروه» دست‌کم دو حرف است", field: "نام گروه افزودنی" } : undefined}
      successMessage="گروه افزودنی ذخیره شد"
      onSubmit={submit}
      form={form}
      columns={3}
      fields={GROUP_FIELDS}
    >
      <p className="text-xs text-gray-500 dark:text-gray-400">قیمت اضافه به قیمت قلم افزوده می‌شود: ۰ یعنی بدون هزینه.</p>
    </FormDialog>
  );
}
