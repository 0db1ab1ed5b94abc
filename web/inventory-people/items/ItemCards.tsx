"use client";

import type { Dispatch, KeyboardEvent, SetStateAction } from "react";
import {
  Button,
  Card,
  Check,
  CodeInput,
  CustomFieldsEditor,
  Field,
  Input,
  Money,
  MoneyInput,
  NumberInput,
  Select,
  Table,
  Td,
  Textarea,
  TableHead,
} from "@/frame/ui";
import { formatQty } from "@/shared/lookups";
import { rowKey, type ItemForm, type ItemRecord } from "./model";

/** Sets one member of the item's form. */
export type SetItemField = <K extends keyof ItemForm>(key: K, value: ItemForm[K]) => void;

interface Named {
  id: string;
  name: string;
}

/** The item's particulars: name, code, kind, group, base unit, tracking, tax id, custom fields, flags, description. */
export function ItemDetailsCard({
  form,
  set,
  categories,
  units,
}: {
  form: ItemForm;
  set: SetItemField;
  categories: readonly Named[];
  units: readonly Named[];
}) {
  const goods = form.kind === "goods";
  return (
    <Card title="مشخصات">
      <div className="grid gap-3 sm:grid-cols-3">
        <Field label="نام" className="sm:col-span-2">
          <Input required autoFocus value={form.name} onChange={(e) => set("name", e.target.value)} />
        </Field>
        <Field label="کد" hint="خالی = خودکار">
          <CodeInput value={form.code} onChange={(e) => set("code", e.target.value)} />
        </Field>
        <Field label="نوع">
          <Select value={form.kind} onChange={(e) => set("kind", e.target.value as ItemForm["kind"])}>
            <option value="goods">کالا</option>
            <option value="service">خدمت</option>
          </Select>
        </Field>
        <Field label="گروه">
          <Select value={form.categoryId} onChange={(e) => set("categoryId", e.target.value)}>
            <option value="">—</option>
            {categories.map((c) => (
              <option key={c.id} value={c.id}>
                {c.name}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="واحد اصلی">
          <Select value={form.baseUnitId} onChange={(e) => set("baseUnitId", e.target.value)}>
            {units.map((u) => (
              <option key={u.id} value={u.id}>
                {u.name}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="برند">
          <Input value={form.brand} onChange={(e) => set("brand", e.target.value)} />
        </Field>
        {goods && (
          <>
            <Field label="ردیابی">
              <Select value={form.tracking} onChange={(e) => set("tracking", e.target.value as ItemForm["tracking"])}>
                <option value="none">ندارد</option>
                <option value="serial">سریال/IMEI</option>
                <option value="batch">بچ</option>
              </Select>
            </Field>
            <Field label="نقطه سفارش">
              <NumberInput text={form.reorderPoint} onTextChange={(t) => set("reorderPoint", t)} rule="quantity" showGrouped />
            </Field>
          </>
        )}
        <Field label="شناسه کالا/خدمت (مودیان)">
          <CodeInput inputMode="numeric" maxLength={13} value={form.taxId} onChange={(e) => set("taxId", e.target.value)} />
        </Field>
      </div>
      <div className="mt-3">
        <CustomFieldsEditor entity="item" values={form.customFields} onChange={(v) => set("customFields", v)} />
      </div>
      <div className="mt-3 flex flex-wrap gap-4 text-sm">
        {goods && (
          <Check
            className="flex items-center gap-1"
            label="تاریخ انقضا دارد"
            checked={form.hasExpiry}
            onCheckedChange={(v) => set("hasExpiry", v)}
          />
        )}
        <Check
          className="flex items-center gap-1"
          label="معاف از ارزش افزوده"
          checked={form.vatExempt}
          onCheckedChange={(v) => set("vatExempt", v)}
        />
      </div>
      <Field label="توضیحات" className="mt-3">
        <Textarea value={form.description} onChange={(e) => set("description", e.target.value)} />
      </Field>
    </Card>
  );
}

/** The sale prices (the normal one, the least one, one per price level) and, for a saved item, its cost and stock value. */
export function ItemPriceCard({
  form,
  set,
  setForm,
  levels,
  item,
}: {
  form: ItemForm;
  set: SetItemField;
  setForm: Dispatch<SetStateAction<ItemForm>>;
  levels: readonly Named[];
  item: ItemRecord | null;
}) {
  return (
    <Card title="قیمت">
      <div className="grid gap-3 sm:grid-cols-3">
        <Field label="قیمت فروش (ریال)">
          <MoneyInput showWords value={form.salePrice} onValueChange={(v) => set("salePrice", v)} />
        </Field>
        <Field label="حداقل قیمت فروش" hint="فروش زیر این قیمت نیاز به مجوز دارد">
          <MoneyInput value={form.minSalePrice} onValueChange={(v) => set("minSalePrice", v)} />
        </Field>
        {levels.map((l) => (
          <Field key={l.id} label={`قیمت ${l.name}`} hint="خالی = محاسبه از قیمت عادی">
            <MoneyInput
              value={form.levelPrices[l.id] ?? null}
              onValueChange={(v) => setForm((f) => ({ ...f, levelPrices: { ...f.levelPrices, [l.id]: v } }))}
            />
          </Field>
        ))}
      </div>
      {item && item.stockValue !== undefined && (
        <div className="mt-3 flex gap-6 rounded-lg bg-gray-50 p-3 text-sm dark:bg-gray-800">
          {item.avgCost != null && (
            <span>
              بهای میانگین: <Money value={item.avgCost} />
            </span>
          )}
          <span>
            ارزش موجودی: <Money value={item.stockValue} />
          </span>
        </div>
      )}
    </Card>
  );
}

/** The goods' other units, each with its factor to the base unit. */
export function ItemUnitsCard({ form, set, units }: { form: ItemForm; set: SetItemField; units: readonly Named[] }) {
  return (
    <Card title="واحدهای فرعی">
      {form.units.map((u, i) => (
        <div key={u.key} className="mb-2 flex items-end gap-2">
          <Field label="واحد">
            <Select
              value={u.unitId}
              onChange={(e) => set("units", form.units.map((x, j) => (j === i ? { ...x, unitId: e.target.value } : x)))}
            >
              <option value="">—</option>
              {units
                .filter((x) => x.id !== form.baseUnitId)
                .map((x) => (
                  <option key={x.id} value={x.id}>
                    {x.name}
                  </option>
                ))}
            </Select>
          </Field>
          <Field label="ضریب">
            <NumberInput
              text={u.factor}
              rule="measure"
              onTextChange={(t) => set("units", form.units.map((x, j) => (j === i ? { ...x, factor: t } : x)))}
            />
          </Field>
          <Button type="button" variant="ghost" size="sm" onClick={() => set("units", form.units.filter((_, j) => j !== i))}>
            حذف واحد
          </Button>
        </div>
      ))}
      <Button
        type="button"
        variant="outline"
        size="sm"
        onClick={() => set("units", [...form.units, { key: rowKey(), unitId: "", factor: "", salePrice: null }])}
      >
        افزودن واحد
      </Button>
    </Card>
  );
}

/** The item's barcodes, each for the base unit or one of the other units. */
export function ItemBarcodesCard({
  form,
  set,
  unitName,
  onBarcodeKey,
}: {
  form: ItemForm;
  set: SetItemField;
  unitName: (unitId: string) => string;
  onBarcodeKey: (e: KeyboardEvent<HTMLInputElement>) => void;
}) {
  return (
    <Card title="بارکدها">
      {form.barcodes.map((b, i) => (
        <div key={b.key} className="mb-2 flex items-end gap-2">
          <CodeInput
            placeholder="بارکد"
            aria-label="بارکد"
            value={b.barcode}
            onKeyDown={onBarcodeKey}
            onChange={(e) => set("barcodes", form.barcodes.map((x, j) => (j === i ? { ...x, barcode: e.target.value } : x)))}
          />
          <Select
            aria-label="واحد بارکد"
            value={b.unitId}
            onChange={(e) => set("barcodes", form.barcodes.map((x, j) => (j === i ? { ...x, unitId: e.target.value } : x)))}
          >
            <option value="">واحد اصلی</option>
            {form.units
              .filter((u) => u.unitId !== "")
              .map((u) => (
                <option key={u.key} value={u.unitId}>
                  {unitName(u.unitId)}
                </option>
              ))}
          </Select>
          <Button type="button" variant="ghost" size="sm" onClick={() => set("barcodes", form.barcodes.filter((_, j) => j !== i))}>
            حذف بارکد
          </Button>
        </div>
      ))}
      <Button
        type="button"
        variant="outline"
        size="sm"
        onClick={() => set("barcodes", [...form.barcodes, { key: rowKey(), barcode: "", unitId: "" }])}
      >
        افزودن بارکد
      </Button>
    </Card>
  );
}

/** A stocked item's quantity and reservations per warehouse. */
export function ItemStockCard({ item, warehouses }: { item: ItemRecord; warehouses: readonly Named[] }) {
  return (
    <Card title="موجودی انبارها">
      <Table>
        <TableHead columns={["انبار", "موجودی", "رزرو"]} />
        <tbody>
          {(item.stock ?? []).map((s) => (
            <tr key={s.warehouseId}>
              <Td>{warehouses.find((w) => w.id === s.warehouseId)?.name ?? s.warehouseId}</Td>
              <Td>{formatQty(s.qty)}</Td>
              <Td>{formatQty(s.reserved)}</Td>
            </tr>
          ))}
        </tbody>
      </Table>
    </Card>
  );
}
