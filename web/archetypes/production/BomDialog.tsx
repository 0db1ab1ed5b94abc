"use client";

import { useRef, useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { Button, Field, FormDialog, Input, MoneyInput, NumberInput } from "@/frame/ui";
import { bpToPercentText, readPercent, toPersianDigits } from "@/framework/value";
import { ItemPicker, type Item } from "@/shared/lookups";
import { PRODUCTION_WRITE_KEYS, positiveQty, type Bom } from "./model";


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

/** A bill of materials, new or edited: one batch of the product with its components. */
export function BomDialog({ open, bom, onClose }: { open: boolean; bom: Bom | null; onClose: () => void }) {
  const qc = useQueryClient();
  const counter = useRef(0);
  const next = () => ++counter.current;
  const [product, setProduct] = useState<Item | null>(() => (bom ? pickedItem(bom.itemId, bom.item) : null));
  const [name, setName] = useState(bom?.name ?? "");
  const [outputText, setOutputText] = useState(bom?.outputQty ?? "1");
  const [labor, setLabor] = useState<bigint | null>(() => (bom && /^\d+$/.test(bom.laborCost) ? BigInt(bom.laborCost) : null));
  const [overhead, setOverhead] = useState<bigint | null>(() =>
    bom && /^\d+$/.test(bom.overheadCost) ? BigInt(bom.overheadCost) : null,
  );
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
    await apiRequest("/x/production/boms", {
      method: "POST",
      body: {
        ...(bom ? { id: bom.id } : {}),
        itemId: product.id,
        name: name.trim(),
        outputQty: output,
        laborCost: String(labor ?? 0n),
        overheadCost: String(overhead ?? 0n),
        lines,
      },
    });
    await invalidateAfterWrite(qc, ...PRODUCTION_WRITE_KEYS);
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
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="محصول">
          <ItemPicker label="محصول" kind="goods" value={product} onChange={setProduct} />
        </Field>
        <Field label="نام فرمول">
          <Input aria-label="نام فرمول" value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        <Field label="مقدار خروجی هر بچ">
          <NumberInput aria-label="مقدار خروجی" rule="plainQuantity" text={outputText} onTextChange={(t) => setOutputText(t)} />
        </Field>
        <Field label="دستمزد مستقیم هر بچ">
          <MoneyInput aria-label="دستمزد هر بچ" value={labor} onValueChange={setLabor} />
        </Field>
        <Field label="سربار هر بچ">
          <MoneyInput aria-label="سربار هر بچ" value={overhead} onValueChange={setOverhead} />
        </Field>
      </div>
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
