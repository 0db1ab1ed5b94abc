"use client";

import { useRef, useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { Button, Field, FormDialog, MoneyInput, NumberInput, useFormState, type FormField } from "@/frame/ui";
import { bpToPercentText, readPercent, toPersianDigits } from "@/framework/value";
import { ItemPicker, itemField, type Item } from "@/shared/lookups";
import { positiveQty, type Bom } from "./model";
import { saveBom } from "./queries";


interface Row {
  key: number;
  item: Item | null;
  qty: string;
  waste: string;
}

/** The picker's value for an item the bill names by id and name only. */
const pickedItem = (id: Item["id"], name: string) => ({ id, name }) as Item;

function rowsOf(bom: Bom | null, next: () => number): Row[] {
  if (!bom || bom.lines.length === 0) return [{ key: next(), item: null, qty: "", waste: "0" }];
  return bom.lines.map((l) => ({ key: next(), item: pickedItem(l.itemId, l.item), qty: l.qty, waste: bpToPercentText(l.wasteBp) }));
}

interface BomForm {
  product: Item | null;
  name: string;
  outputText: string;
  labor: bigint | null;
  overhead: bigint | null;
}

/** An amount of one batch, its box named apart from its label. */
function batchCostField(name: "labor" | "overhead", label: string, aria: string): FormField<BomForm> {
  return {
    kind: "custom",
    key: name,
    render: ({ values, set }) => (
      <Field label={label}>
        <MoneyInput aria-label={aria} value={values[name]} onValueChange={(v) => set(name, v)} />
      </Field>
    ),
  };
}

const BOM_FIELDS: FormField<BomForm>[] = [
  itemField<BomForm>("product", { label: "محصول", kind: "goods" }),
  { kind: "text", name: "name", label: "نام فرمول" },
  {
    kind: "custom",
    key: "outputText",
    render: ({ values, set }) => (
      <Field label="مقدار خروجی هر بچ">
        <NumberInput aria-label="مقدار خروجی" rule="plainQuantity" text={values.outputText} onTextChange={(t) => set("outputText", t)} />
      </Field>
    ),
  },
  batchCostField("labor", "دستمزد مستقیم هر بچ", "دستمزد هر بچ"),
  batchCostField("overhead", "سربار هر بچ", "سربار هر بچ"),
];

/** A bill of materials, new or edited: one batch of the product with its components. */
export function BomDialog({ open, bom, onClose }: { open: boolean; bom: Bom | null; onClose: () => void }) {
  const qc = useQueryClient();
  const counter = useRef(0);
  const next = () => ++counter.current;
  const form = useFormState<BomForm>(() => ({
    product: bom ? pickedItem(bom.itemId, bom.item) : null,
    name: bom?.name ?? "",
    outputText: bom?.outputQty ?? "1",
    labor: bom && /^\d+$/.test(bom.laborCost) ? BigInt(bom.laborCost) : null,
    overhead: bom && /^\d+$/.test(bom.overheadCost) ? BigInt(bom.overheadCost) : null,
  }));
  const { product, name, outputText, labor, overhead } = form.values;
  const [rows, setRows] = useState<Row[]>(() => rowsOf(bom, next));

  const output = positiveQty(outputText);
  const picked = rows.filter((r) => r.item !== null);
  const linesReady = picked.length > 0 && picked.every((r) => positiveQty(r.qty) !== null && readPercent(r.waste).ok);
  const ready = !!product && name.trim() !== "" && output !== null && linesReady;

  const change = (key: number, patch: Partial<Row>) => setRows((rs) => rs.map((r) => (r.key === key ? { ...r, ...patch } : r)));

  const save = async () => {
    if (!ready || !product) return false;
    const lines = picked.map((r) => {
      const waste = readPercent(r.waste);
      return { itemId: r.item!.id, qty: positiveQty(r.qty)!, wasteBp: waste.ok ? waste.bp : 0 };
    });
    if (output === null) return false;
    await saveBom(qc, {
      ...(bom ? { id: bom.id } : {}),
      itemId: product.id,
      name: name.trim(),
      outputQty: output,
      laborCost: String(labor ?? 0n),
      overheadCost: String(overhead ?? 0n),
      lines,
    });
  };

  return (
    <FormDialog
      open={open}
      onClose={onClose}
      wide
      title={bom ? `ویرایش فرمول ${bom.name}` : "فرمول ساخت جدید"}
      submitLabel="ذخیره فرمول"
      submitDisabled={!ready}
      missing={[!product && "محصول", name.trim() === "" && "نام فرمول", picked.length === 0 && { label: "اجزا", field: "جزء ۱" }]}
      submitDisabledReason={
        output === null
          ? { text: "«مقدار خروجی هر بچ» را اصلاح کنید", field: "مقدار خروجی" }
          : picked.length > 0 && !linesReady
            ? "مقدار و ضایعات اجزا را اصلاح کنید"
            : undefined
      }
      successMessage="فرمول ساخت ذخیره شد"
      onSubmit={save}
      form={form}
      columns={2}
      fields={BOM_FIELDS}
    >
      <fieldset className="space-y-2">
        <legend className="text-sm font-medium">اجزا (برای یک بچ)</legend>
        {rows.map((r, i) => {
          const n = toPersianDigits(i + 1);
          return (
            <div key={r.key} className="grid grid-cols-[2fr_1fr_1fr] gap-2">
              <ItemPicker label={`جزء ${n}`} kind="goods" value={r.item} onChange={(item) => change(r.key, { item })} />
              <NumberInput
                aria-label={`مقدار جزء ${n}`}
                placeholder="مقدار"
                rule="plainQuantity"
                text={r.qty}
                onTextChange={(qty) => change(r.key, { qty })}
              />
              <NumberInput
                aria-label={`ضایعات جزء ${n}`}
                placeholder="ضایعات ٪"
                rule="ratio"
                text={r.waste}
                onTextChange={(waste) => change(r.key, { waste })}
              />
            </div>
          );
        })}
        <Button size="sm" variant="outline" onClick={() => setRows((rs) => [...rs, { key: next(), item: null, qty: "", waste: "0" }])}>
          جزء جدید
        </Button>
      </fieldset>
      <p className="text-xs text-gray-500 dark:text-gray-400">
        اگر جزئی خودش فرمول ساخت داشته باشد (نیمه‌ساخته)، در برنامه‌ریزی مواد تا مواد اولیه باز می‌شود.
      </p>
    </FormDialog>
  );
}
