"use client";

import { useEffect, useState, type FormEvent, type KeyboardEvent } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useRouter, useSearchParams } from "next/navigation";
import { useSession } from "@/frame/session";
import { term } from "@/frame/menu";
import { Button, endSearchOnEnter, PageHeader, RecordView, useBusyAction, useHotkey, QueryError, QueryLoading, Form, checkForm } from "@/frame/ui";
import { usePriceLevels, useUnits, useItemCategories, useWarehouses } from "@/shared/lookups";
import { emptyItemForm, itemBody, itemToForm, type ItemForm, type ItemRecord } from "./model";
import { itemQuery, saveItem } from "./queries";
import { ItemBarcodesCard, ItemDetailsCard, ItemPriceCard, ItemStockCard, ItemUnitsCard, type SetItemField } from "./ItemCards";

const FORM_ID = "item-form";

export function ItemPage() {
  const id = useSearchParams().get("id");
  const item = useQuery({ ...itemQuery(id), enabled: !!id });
  if (!id) return <ItemEditor key="new" item={null} />;
  return <RecordView query={item}>{(data) => <ItemEditor key={id} item={data} />}</RecordView>;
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
  const set: SetItemField = (key, value) => setForm((f) => ({ ...f, [key]: value }));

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
      const saved = await saveItem(qc, item?.id ?? null, itemBody(form));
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
        <QueryLoading queries={[units, categories, levels, warehouses]} />
        <QueryError query={units} />
        <QueryError query={categories} />
        <QueryError query={levels} />
        <QueryError query={warehouses} />
      </div>
      <fieldset disabled={!canManage} className="space-y-4">
        <ItemDetailsCard form={form} set={set} categories={categories.data ?? []} units={units.data ?? []} />
        <ItemPriceCard form={form} set={set} setForm={setForm} levels={levels.data ?? []} item={item} />
        {goods && <ItemUnitsCard form={form} set={set} units={units.data ?? []} />}
        <ItemBarcodesCard form={form} set={set} unitName={unitName} onBarcodeKey={barcodeKey} />
        {item && item.trackInventory && <ItemStockCard item={item} warehouses={warehouses.data ?? []} />}
      </fieldset>
    </Form>
  );
}
