"use client";

import { useState } from "react";
import { Plus, Trash2 } from "lucide-react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { Button, FormDialog, Field, Input, Select, useRowEditor } from "@/frame/ui";
import { digitsOnly, toPersianDigits } from "@/framework/value";
import { ItemPicker, type Item } from "@/shared/lookups";
import { BREAKAGE_CAUSES, type BreakageCause, type DishSet } from "./model";
import { WRITE_KEYS } from "./queries";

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

/** Posts one of the dialogs' writes and refreshes the sets and the stock; resolves to the service's answer. */
export function usePost() {
  const qc = useQueryClient();
  return async (path: string, body: Record<string, unknown>) => {
    const answer = await apiRequest(path, { method: "POST", body });
    await invalidateAfterWrite(qc, ...WRITE_KEYS);
    return answer;
  };
}

export function BreakUpDialog({ set, onClose }: { set: DishSet; onClose: () => void }) {
  const post = usePost();
  const [broken, setBroken] = useState<Record<string, string>>({});
  const [cause, setCause] = useState<BreakageCause>("store");
  const lines = set.components.map((c) => ({ itemId: c.itemId, qty: digitsOnly(broken[c.itemId]) })).filter((l) => l.qty > 0);
  const save = () => {
    const body: Record<string, unknown> = { n: 1 };
    if (lines.length > 0) body.broken = lines;
    body.cause = cause;
    return post(`/zoroof/sets/${set.id}/break-up`, body);
  };
  return (
    <FormDialog open onClose={onClose} title={`تفکیک یک «${set.name}»`} submitLabel="تفکیک" successMessage="سرویس به تکه تفکیک شد" onSubmit={save}>
      <p className="mb-3 text-sm">اگر تکه‌ای شکسته است تعدادش را بنویسید؛ بقیه تکه‌ها برای فروش تکی به انبار می‌روند.</p>
      <div className="grid gap-3 md:grid-cols-2">
        {set.components.map((c) => (
          <Field key={c.itemId} label={`${c.name} (از ${toPersianDigits(c.qty)})`}>
            <Input
              dir="ltr"
              inputMode="numeric"
              value={broken[c.itemId] ?? ""}
              onChange={(e) => setBroken((b) => ({ ...b, [c.itemId]: e.target.value }))}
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
  const post = usePost();
  const [item, setItem] = useState<Item | null>(null);
  const [count, setCount] = useState("1");
  const [cause, setCause] = useState<BreakageCause>("store");
  const [note, setNote] = useState("");
  const qty = digitsOnly(count);
  const ready = item !== null && qty > 0;
  const save = () => {
    if (!ready) return false;
    const body: Record<string, unknown> = { lines: [{ itemId: item.id, qty }], cause };
    if (note.trim() !== "") body.note = note.trim();
    return post("/zoroof/breakage", body);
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
      submitDisabledReason={qty <= 0 ? { text: "«تعداد» باید بیشتر از صفر باشد", field: "تعداد" } : undefined}
      successMessage={notice}
      onSubmit={save}
    >
      <div className="grid gap-3">
        <Field label="کالا">
          <ItemPicker label="کالا" value={item} onChange={setItem} />
        </Field>
        <Field label="تعداد">
          <Input dir="ltr" inputMode="numeric" value={count} onChange={(e) => setCount(e.target.value)} />
        </Field>
        <CauseSelect label="علت" value={cause} onChange={setCause} />
        <Field label="توضیح">
          <Input value={note} onChange={(e) => setNote(e.target.value)} />
        </Field>
      </div>
    </FormDialog>
  );
}

export interface ComponentRow {
  item: Item | null;
  qty: string;
}

export const componentValid = (r: ComponentRow) => r.item !== null && digitsOnly(r.qty) > 0;

export function DefineDialog({ onClose }: { onClose: () => void }) {
  const post = usePost();
  const [setItem, setSetItem] = useState<Item | null>(null);
  const rows = useRowEditor<ComponentRow>({
    empty: () => ({ item: null, qty: "1" }),
    initial: () => [{ item: null, qty: "6" }],
    isValid: componentValid,
  });
  const ready = setItem !== null && rows.valid.length > 0;
  const save = () => {
    if (!ready) return false;
    return post("/zoroof/sets", {
      itemId: setItem.id,
      components: rows.valid.map((r) => ({ itemId: r.item!.id, qty: digitsOnly(r.qty) })),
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
    >
      <Field label="کالای سرویس">
        <ItemPicker label="کالای سرویس" value={setItem} onChange={setSetItem} />
      </Field>
      <div className="mt-3 space-y-2">
        {rows.rows.map((row, i) => (
          <div key={rows.keys[i]} className="flex flex-wrap items-end gap-2">
            <Field label="تکه" className="min-w-56 flex-1">
              <ItemPicker label={`تکه ردیف ${toPersianDigits(i + 1)}`} value={row.item} onChange={(item) => rows.update(i, { item })} />
            </Field>
            <Field label="تعداد در سرویس">
              <Input
                aria-label={`تعداد در سرویس ردیف ${toPersianDigits(i + 1)}`}
                dir="ltr"
                inputMode="numeric"
                value={row.qty}
                onChange={(e) => rows.update(i, { qty: e.target.value })}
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
