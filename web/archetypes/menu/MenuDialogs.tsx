"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { Trash2, X } from "lucide-react";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { Badge, Button, Field, FormDialog, Input, MoneyInput, NumberInput, Select, QueryError } from "@/frame/ui";
import { ItemPicker, useItemCategories, type Item } from "@/shared/lookups";
import type { ModifierGroup } from "@/archetypes/table";
import {
  MENU_MODIFIERS_KEY,
  draftReady,
  groupBody,
  groupDraft,
  optionDraft,
  type GroupDraft,
  type OptionDraft,
} from "./model";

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

export function GroupEditor({ group, onClose }: { group: ModifierGroup | null; onClose: () => void }) {
  const qc = useQueryClient();
  const categories = useItemCategories();
  const [draft, setDraft] = useState<GroupDraft>(() => groupDraft(group ?? undefined));
  const [addingItem, setAddingItem] = useState<Item | null>(null);
  const set = <K extends keyof GroupDraft>(key: K, value: GroupDraft[K]) => setDraft((d) => ({ ...d, [key]: value }));
  const categoryName = (id: string) => categories.data?.find((c) => String(c.id) === String(id))?.name ?? "…";

  const submit = async () => {
    if (!draftReady(draft)) return false;
    const body = groupBody(draft);
    if (group) await apiRequest(`/x/table/modifiers/${encodeURIComponent(String(group.id))}`, { method: "PUT", body });
    else await apiRequest("/x/table/modifiers", { method: "POST", body });
    await invalidateAfterWrite(qc, MENU_MODIFIERS_KEY);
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
    >
      <div className="space-y-4">
        <div className="grid gap-3 md:grid-cols-3">
          <Field label="نام گروه">
            <Input aria-label="نام گروه افزودنی" placeholder="نوع نان" value={draft.name} onChange={(e) => set("name", e.target.value)} />
          </Field>
          <Field label="حداقل انتخاب">
            <NumberInput aria-label="حداقل انتخاب" text={draft.min.text} onTextChange={(text, reading) => set("min", { text, reading })} />
          </Field>
          <Field label="حداکثر انتخاب">
            <NumberInput aria-label="حداکثر انتخاب" text={draft.max.text} onTextChange={(text, reading) => set("max", { text, reading })} />
          </Field>
        </div>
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
        <div className="space-y-2">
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
        <label className="flex items-center gap-2 text-sm">
          <input type="checkbox" checked={draft.isActive} onChange={(e) => set("isActive", e.target.checked)} />
          فعال
        </label>
        <p className="text-xs text-gray-500 dark:text-gray-400">قیمت اضافه به قیمت قلم افزوده می‌شود: ۰ یعنی بدون هزینه.</p>
      </div>
    </FormDialog>
  );
}
