"use client";

import { useEffect, useState, type FormEvent, type KeyboardEvent } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useRouter, useSearchParams } from "next/navigation";
import { apiRequest, errorText } from "@/frame/api";
import { useSession } from "@/frame/session";
import { term } from "@/frame/menu";
import {
  Button,
  Card,
  CodeInput,
  CustomFieldsEditor,
  endSearchOnEnter,
  Field,
  Input,
  LoadingState,
  Money,
  MoneyInput,
  NumberInput,
  PageHeader,
  Select,
  Table,
  Td,
  Textarea,
  Th,
  useBusyAction,
  useHotkey,
  useToast,
  QueryError,
  Form,
  checkForm,
} from "@/frame/ui";
import { formatQty, usePriceLevels, useUnits, useItemCategories, useWarehouses } from "@/shared/lookups";
import { ITEMS_KEY } from "../keys";
import { emptyItemForm, itemBody, itemToForm, rowKey, type ItemForm, type ItemRecord } from "./model";
import { itemKeys, itemQuery } from "./queries";

const FORM_ID = "item-form";

export function ItemPage() {
  const id = useSearchParams().get("id");
  const item = useQuery({ ...itemQuery(id), enabled: !!id });
  if (id && item.isError) return <QueryError query={item} />;
  if (id && item.isPending) return <LoadingState />;
  return <ItemEditor key={id ?? "new"} item={id ? (item.data ?? null) : null} />;
}

function ItemEditor({ item }: { item: ItemRecord | null }) {
  const { can } = useSession();
  const canManage = can("inventory.items.manage");
  const router = useRouter();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const units = useUnits();
  const categories = useItemCategories();
  const levels = usePriceLevels();
  const warehouses = useWarehouses();
  const [form, setForm] = useState<ItemForm>(() => (item ? itemToForm(item) : emptyItemForm()));
  const set = <K extends keyof ItemForm>(key: K, value: ItemForm[K]) => setForm((f) => ({ ...f, [key]: value }));

  // A new item's base unit: "عدد" when there is one, else the first unit, once the units are known.
  useEffect(() => {
    if (item || !units.data || units.data.length === 0) return;
    setForm((f) => (f.baseUnitId ? f : { ...f, baseUnitId: (units.data.find((u) => u.name === "عدد") ?? units.data[0]).id }));
  }, [item, units.data]);

  const goods = form.kind === "goods";
  const unitName = (uid: string) => units.data?.find((u) => u.id === uid)?.name ?? uid;

  function save() {
    if (!canManage || busy) return;
    const el = document.getElementById(FORM_ID) as HTMLFormElement | null;
    if (el && !checkForm(el)) return;
    void run("save", async () => {
      const body = itemBody(form);
      const saved = item
        ? await apiRequest<ItemRecord>(`/items/${item.id}`, { method: "PATCH", body })
        : await apiRequest<ItemRecord>("/items", { method: "POST", body });
      await qc.invalidateQueries({ queryKey: [ITEMS_KEY] });
      await qc.invalidateQueries({ queryKey: ["item", saved.id ?? item?.id] });
      if (!item) router.replace(`/inventory/item?id=${saved.id}`);
      return "ذخیره شد";
    });
  }
  useHotkey("Ctrl+S", save, canManage);

  const onSubmit = (e: FormEvent) => {
    e.preventDefault();
    save();
  };
  // Barcode scanners end with Enter: it must not submit the form.
  const noEnter = (e: KeyboardEvent<HTMLInputElement>) => {
    if (e.key === "Enter") e.preventDefault();
  };
  // A scanner ends its code with Enter: the code stays and is selected, so a
  // second scan replaces it instead of running on after it.
  const barcodeKey = (e: KeyboardEvent<HTMLInputElement>) => {
    noEnter(e);
    endSearchOnEnter(e);
  };

  return (
    <Form id={FORM_ID} onSubmit={onSubmit}>
      <PageHeader
        title={item ? item.name : `${term("item")} جدید`}
        actions={
          canManage && (
            <Button type="submit" loading={busy === "save"} title="Ctrl+S">
              ذخیره
            </Button>
          )
        }
      />
      {/* The lists the fields choose from: a failed one says so, with its retry. */}
      <div className="mb-4 flex flex-col gap-2 empty:hidden">
        <QueryError query={units} />
        <QueryError query={categories} />
        <QueryError query={levels} />
        <QueryError query={warehouses} />
      </div>
      <fieldset disabled={!canManage} className="space-y-4">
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
                {(categories.data ?? []).map((c) => (
                  <option key={c.id} value={c.id}>
                    {c.name}
                  </option>
                ))}
              </Select>
            </Field>
            <Field label="واحد اصلی">
              <Select value={form.baseUnitId} onChange={(e) => set("baseUnitId", e.target.value)}>
                {(units.data ?? []).map((u) => (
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
              <label className="flex items-center gap-1">
                <input type="checkbox" checked={form.hasExpiry} onChange={(e) => set("hasExpiry", e.target.checked)} />
                تاریخ انقضا دارد
              </label>
            )}
            <label className="flex items-center gap-1">
              <input type="checkbox" checked={form.vatExempt} onChange={(e) => set("vatExempt", e.target.checked)} />
              معاف از ارزش افزوده
            </label>
          </div>
          <Field label="توضیحات" className="mt-3">
            <Textarea value={form.description} onChange={(e) => set("description", e.target.value)} />
          </Field>
        </Card>

        <Card title="قیمت">
          <div className="grid gap-3 sm:grid-cols-3">
            <Field label="قیمت فروش (ریال)">
              <MoneyInput showWords value={form.salePrice} onValueChange={(v) => set("salePrice", v)} />
            </Field>
            <Field label="حداقل قیمت فروش" hint="فروش زیر این قیمت نیاز به مجوز دارد">
              <MoneyInput value={form.minSalePrice} onValueChange={(v) => set("minSalePrice", v)} />
            </Field>
            {(levels.data ?? []).map((l) => (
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

        {goods && (
          <Card title="واحدهای فرعی">
            {form.units.map((u, i) => (
              <div key={u.key} className="mb-2 flex items-end gap-2">
                <Field label="واحد">
                  <Select
                    value={u.unitId}
                    onChange={(e) => set("units", form.units.map((x, j) => (j === i ? { ...x, unitId: e.target.value } : x)))}
                  >
                    <option value="">—</option>
                    {(units.data ?? [])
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
        )}

        <Card title="بارکدها">
          {form.barcodes.map((b, i) => (
            <div key={b.key} className="mb-2 flex items-end gap-2">
              <CodeInput
                placeholder="بارکد"
                aria-label="بارکد"
                value={b.barcode}
                onKeyDown={barcodeKey}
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

        {item && item.trackInventory && (
          <Card title="موجودی انبارها">
            <Table>
              <thead>
                <tr>
                  <Th>انبار</Th>
                  <Th>موجودی</Th>
                  <Th>رزرو</Th>
                </tr>
              </thead>
              <tbody>
                {(item.stock ?? []).map((s) => (
                  <tr key={s.warehouseId}>
                    <Td>{warehouses.data?.find((w) => w.id === s.warehouseId)?.name ?? s.warehouseId}</Td>
                    <Td>{formatQty(s.qty)}</Td>
                    <Td>{formatQty(s.reserved)}</Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          </Card>
        )}
      </fieldset>
    </Form>
  );
}
