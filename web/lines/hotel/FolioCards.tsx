"use client";

import { useState } from "react";
import { Button, DateInput, Field, Input, localNoonTimestamp, MoneyInput, NumberInput, RefusalScope, Select, useBusyAction } from "@/frame/ui";
import { ItemPicker, type Item } from "@/shared/lookups";
import { readCount, type IsoDate } from "@/framework/value";
import type { EntityId } from "@/shared/vocabulary";
import { addRoomCharge, extendStay } from "./queries";
import { CHARGE_SOURCES } from "./model";

const localDay = (iso: string): IsoDate => {
  const d = new Date(iso);
  return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, "0")}-${String(d.getDate()).padStart(2, "0")}`;
};

type Write = (send: () => Promise<unknown>, success?: string) => Promise<void>;

const MAX_CHARGE_QTY = 100;

export function ChargeCard({ stayId, write }: { stayId: EntityId; write: Write }) {
  const { busy, run } = useBusyAction();
  const [source, setSource] = useState("minibar");
  const [item, setItem] = useState<Item | null>(null);
  const [description, setDescription] = useState("");
  const [price, setPrice] = useState<bigint | null>(null);
  const [qtyText, setQtyText] = useState("1");
  // 1 to 100, an empty box one; a count outside is refused with the range, never charged as 1 or 100.
  const typedQty = readCount(qtyText, { min: 0, empty: 1 });
  const outside = typedQty.ok && (typedQty.value < 1 || typedQty.value > MAX_CHARGE_QTY);
  const qty = outside ? { ok: false as const } : typedQty;
  const ready = qty.ok && (item !== null || (description.trim() !== "" && price !== null && price > 0n)) && busy === null;
  const submit = async () => {
    if (!ready || !qty.ok) return;
    const body: Parameters<typeof addRoomCharge>[1] = {
      itemId: item?.id ?? null,
      qty: qty.value,
      unitPrice: item ? null : price!.toString(),
      source,
    };
    if (!item && description.trim()) body.description = description.trim();
    await run("charge", async () => {
      await write(() => addRoomCharge(stayId, body));
      setItem(null);
      setDescription("");
      setPrice(null);
      setQtyText("1");
    });
  };
  // Its own scope: a refused price or count here stops this charge, not the check-out.
  return (
    <RefusalScope>
      <fieldset className="rounded border border-gray-200 p-2 dark:border-gray-700">
        <legend className="font-medium">ثبت روی اتاق</legend>
        <div className="grid gap-2 md:grid-cols-3">
          <Field label="نوع">
            <Select value={source} onChange={(e) => setSource(e.target.value)}>
              {CHARGE_SOURCES.map(([value, label]) => (
                <option key={value} value={value}>
                  {label}
                </option>
              ))}
            </Select>
          </Field>
          <Field label="کالا/خدمت">
            <ItemPicker label="کالا/خدمت" value={item} onChange={setItem} />
          </Field>
          {!item && (
            <>
              <Field label="یا شرح">
                <Input value={description} onChange={(e) => setDescription(e.target.value)} />
              </Field>
              <Field label="مبلغ واحد">
                <MoneyInput value={price} onValueChange={setPrice} />
              </Field>
            </>
          )}
          <Field label="تعداد">
            <NumberInput text={qtyText} onTextChange={setQtyText} />
          </Field>
        </div>
        <div className="mt-2 flex items-center gap-3">
          <Button size="sm" disabled={!ready} loading={busy !== null} onClick={() => void submit()}>
            ثبت
          </Button>
          {outside && <p className="text-sm text-red-600 dark:text-red-400">«تعداد» از ۱ تا ۱۰۰ است</p>}
        </div>
      </fieldset>
    </RefusalScope>
  );
}

export function ExtendCard({ stayId, endsAt, write }: { stayId: EntityId; endsAt: string; write: Write }) {
  const { busy, run } = useBusyAction();
  const current = localDay(endsAt);
  const [date, setDate] = useState<IsoDate | null>(current);
  const apply = () =>
    run("extend", async () => {
      if (!date || date === current) return;
      await write(() => extendStay(stayId, localNoonTimestamp(date)), "تاریخ خروج تغییر کرد");
    });
  return (
    <div className="flex items-end gap-2">
      <Field label="تغییر تاریخ خروج">
        <DateInput value={date} onValueChange={setDate} />
      </Field>
      <Button size="sm" variant="secondary" disabled={!date || date === current || busy !== null} loading={busy !== null} onClick={() => void apply()}>
        اعمال
      </Button>
    </div>
  );
}
