"use client";

import { useEffect, useRef, useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { Field, FormDialog, Money, useFormState, useRowEditor } from "@/frame/ui";
import { toPersianDigits, readTypedNumber, groupedNumber, serviceRialOrZero } from "@/framework/value";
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
import { type RepackKind, type RepackPreview, type RepackRequest } from "./model";
import { previewRepack, storeRepack } from "./queries";

const kg = (value: number) => groupedNumber(value);


const KIND_FORM_LABEL: Record<RepackKind, string> = { pack: "بسته‌بندی از فله", roast: "بو دادن" };
const KIND_OPTIONS = (Object.keys(KIND_FORM_LABEL) as RepackKind[]).map((k) => ({ value: k, label: KIND_FORM_LABEL[k] }));

interface RepackForm {
  kind: string;
  sourceItemId: string;
  weightText: string;
  wrapId: string;
}

function PreviewCard({ preview }: { preview: RepackPreview }) {
  const wrapped = serviceRialOrZero(preview.packCost) > 0n;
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
  const items = useItemsForSelect();
  const [preview, setPreview] = useState<RepackPreview | null>(null);
  // Bumped on every edit: a preview answered after the form changed is not shown.
  const edits = useRef(0);
  const drop = () => {
    edits.current += 1;
    setPreview(null);
  };
  const rows = useRowEditor<ItemAmountRow>({ empty: emptyItemAmountRow, isValid: itemAmountCounts, onChange: drop });
  const form = useFormState<RepackForm>({ kind: "pack", sourceItemId: "", weightText: "", wrapId: "" });
  const { sourceItemId, weightText, wrapId } = form.values;
  const kind = form.values.kind as RepackKind;
  // Any change to the form drops the preview it no longer matches.
  useEffect(drop, [kind, sourceItemId, weightText, wrapId]);
  const weight = readTypedNumber(weightText, "lineQuantity");
  const sourceKg = weight.ok && weight.value !== null ? Number(weight.text) : 0;
  // A row whose amount is no number stops the form rather than being left out of it.
  const ready = sourceItemId !== "" && sourceKg > 0 && rows.valid.length > 0 && !itemAmountRefused(rows.rows);

  const request = (): RepackRequest => ({
    kind,
    sourceItemId,
    sourceKg,
    packagingItemId: kind === "pack" && wrapId !== "" ? wrapId : null,
    outputs: rows.valid.map((r) => ({ itemId: r.itemId, count: itemAmount(r) })),
  });

  const ask = async () => {
    const asked = edits.current;
    const answer = await previewRepack(request());
    if (edits.current === asked) setPreview(answer);
  };

  const store = async () => {
    const answer = await storeRepack(qc, request());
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
      form={form}
      columns={2}
      fields={[
        { kind: "select", name: "kind", label: "نوع", options: KIND_OPTIONS, autoFocus: true },
        {
          kind: "custom",
          key: "source",
          render: ({ values, set }) => (
            <Field label="کالای فله / خام">
              <ItemSelect aria-label="کالای مبدأ" items={items} value={values.sourceItemId} onChange={(id) => set("sourceItemId", id)} />
            </Field>
          ),
        },
        { kind: "number", name: "weightText", label: "وزن مصرفی (کیلو)", rule: "lineQuantity" },
        {
          kind: "custom",
          key: "wrap",
          hidden: kind !== "pack",
          render: ({ values, set }) => (
            <Field label="لفاف (اختیاری)">
              <ItemSelect items={items} value={values.wrapId} first="بدون لفاف" onChange={(id) => set("wrapId", id)} />
            </Field>
          ),
        },
      ]}
    >
      <div className="mt-3">
        <ItemAmountRows rows={rows} items={items} itemLabel={first.item} amountLabel={first.qty} addLabel="ردیف" canAdd={kind === "pack"} />
      </div>
      {preview && <PreviewCard preview={preview} />}
    </FormDialog>
  );
}
