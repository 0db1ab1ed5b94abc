"use client";

import { useRef, useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { Field, FormDialog, Money, NumberInput, Select, useRowEditor } from "@/frame/ui";
import { toPersianDigits, readTypedNumber, groupedNumber } from "@/framework/value";
import { rialsOrZero } from "@/archetypes/shared/lineKit";
import {
  ItemAmountRows,
  ItemSelect,
  emptyItemAmountRow,
  itemAmount,
  itemAmountCounts,
  itemAmountRefused,
  useItemsForSelect,
  type ItemAmountRow,
} from "@/shared/lookups";
import { AJIL_REPACKS_KEY, type RepackKind, type RepackPreview, type RepackRequest } from "./model";

const kg = (value: number) => groupedNumber(value);

const ITEMS_KEY = "ajil-items";

const KIND_FORM_LABEL: Record<RepackKind, string> = { pack: "بسته‌بندی از فله", roast: "بو دادن" };

function PreviewCard({ preview }: { preview: RepackPreview }) {
  const wrapped = rialsOrZero(preview.packCost) > 0n;
  return (
    <div className="mt-3 rounded-lg bg-gray-50 p-3 text-sm dark:bg-gray-800" data-testid="repack-preview">
      <p>
        {"بهای فله "}
        <Money value={preview.sourceCost} />
        {wrapped && (
          <>
            {"، لفاف "}
            <Money value={preview.packCost} />
          </>
        )}
        {"، خروجی "}
        <b>{kg(preview.outputKg)}</b>
        {" کیلو، افت "}
        <b>{kg(preview.lossKg)}</b>
        {` کیلو (${kg(preview.lossPct)}٪)`}
      </p>
      <ul className="mt-2 space-y-1">
        {preview.lines.map((line) => (
          <li key={line.itemId}>
            {`${line.name} × ${kg(line.count)}: هر واحد `}
            <Money value={line.unitCost} className="font-bold" />
          </li>
        ))}
      </ul>
    </div>
  );
}

export function RepackDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const items = useItemsForSelect(ITEMS_KEY);
  const [preview, setPreview] = useState<RepackPreview | null>(null);
  // Bumped on every edit: a preview answered after the form changed is not shown.
  const edits = useRef(0);
  const drop = () => {
    edits.current += 1;
    setPreview(null);
  };
  const rows = useRowEditor<ItemAmountRow>({ empty: emptyItemAmountRow, isValid: itemAmountCounts, onChange: drop });
  const [kind, setKind] = useState<RepackKind>("pack");
  const [sourceItemId, setSourceItemId] = useState("");
  const [weightText, setWeightText] = useState("");
  const [wrapId, setWrapId] = useState("");
  const weight = readTypedNumber(weightText, "lineQuantity");
  const sourceKg = weight.ok && weight.value !== null ? Number(weight.text) : 0;
  // A row whose amount is no number stops the form rather than being left out of it.
  const ready = sourceItemId !== "" && sourceKg > 0 && rows.valid.length > 0 && !itemAmountRefused(rows.rows);

  const edit =
    <T,>(set: (v: T) => void) =>
    (value: T) => {
      set(value);
      drop();
    };

  const request = (): RepackRequest => ({
    kind,
    sourceItemId,
    sourceKg,
    packagingItemId: kind === "pack" && wrapId !== "" ? wrapId : null,
    outputs: rows.valid.map((r) => ({ itemId: r.itemId, count: itemAmount(r) })),
  });

  const ask = async () => {
    const asked = edits.current;
    const answer = await apiRequest<RepackPreview>("/ajil/repacks/preview", { method: "POST", body: request() });
    if (edits.current === asked) setPreview(answer);
  };

  const store = async () => {
    const answer = await apiRequest<{ number: number | string }>("/ajil/repacks", { method: "POST", body: request() });
    await invalidateAfterWrite(qc, AJIL_REPACKS_KEY);
    return `ثبت ${toPersianDigits(answer.number)} انجام شد`;
  };

  // One action: a preview first, then the store of what it showed.
  const submit = async () => {
    if (preview) return store();
    await ask();
    return false;
  };

  const first = kind === "pack" ? { item: "بسته", qty: "تعداد" } : { item: "برشته", qty: "وزن (کیلو)" };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title="بسته‌بندی / بو دادن"
      submitLabel={preview ? "ثبت" : "پیش‌نمایش"}
      submitDisabled={!preview && !ready}
      missing={[!preview && sourceItemId === "" && "کالای فله / خام", !preview && weightText.trim() === "" && "وزن مصرفی (کیلو)"]}
      submitDisabledReason={
        preview
          ? undefined
          : weightText.trim() !== "" && !(sourceKg > 0)
            ? { text: "«وزن مصرفی» را اصلاح کنید", field: "وزن مصرفی (کیلو)" }
            : rows.valid.length === 0
              ? "دست‌کم یک ردیف بسته‌بندی بیفزایید"
              : itemAmountRefused(rows.rows)
                ? "مقدار ردیف‌ها را اصلاح کنید"
                : undefined
      }
      onSubmit={submit}
      successMessage={(notice) => notice as string}
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="نوع">
          <Select data-autofocus value={kind} onChange={(e) => edit(setKind)(e.target.value as RepackKind)}>
            {(Object.keys(KIND_FORM_LABEL) as RepackKind[]).map((k) => (
              <option key={k} value={k}>
                {KIND_FORM_LABEL[k]}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="کالای فله / خام">
          <ItemSelect aria-label="کالای مبدأ" items={items} value={sourceItemId} onChange={edit(setSourceItemId)} />
        </Field>
        <Field label="وزن مصرفی (کیلو)">
          <NumberInput rule="lineQuantity" text={weightText} onTextChange={(text) => edit(setWeightText)(text)} />
        </Field>
        {kind === "pack" && (
          <Field label="لفاف (اختیاری)">
            <ItemSelect items={items} value={wrapId} first="بدون لفاف" onChange={edit(setWrapId)} />
          </Field>
        )}
      </div>
      <div className="mt-3">
        <ItemAmountRows rows={rows} items={items} itemLabel={first.item} amountLabel={first.qty} addLabel="ردیف" canAdd={kind === "pack"} />
      </div>
      {preview && <PreviewCard preview={preview} />}
    </FormDialog>
  );
}
