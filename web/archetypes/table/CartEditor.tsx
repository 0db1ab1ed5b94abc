"use client";

import { Button, Field, Input, NumberInput, ScopeAction, Select } from "@/frame/ui";
import { ItemPicker } from "@/shared/lookups";
import type { HallState } from "./useHallState";
import type { HallWrites } from "./useHallWrites";

/** The cart: what is added to the order and not sent yet, a delivery's address and zone, and the sending. */
export function CartEditor({ hall, writes }: { hall: HallState; writes: HallWrites }) {
  const { cart, setCart, cartRead, newType, address, setAddress, zone, setZone, zones } = hall;
  return (
    <div className="mt-4 space-y-3">
      <ItemPicker label="افزودن آیتم منو" placeholder="افزودن غذا یا نوشیدنی…" value={null} onChange={hall.pick} />
      {cart.length > 0 && (
        <ul className="space-y-2">
          {cart.map((l, i) => {
            const read = cartRead[i];
            return (
              <li key={l.key} className="flex flex-wrap items-start gap-2 rounded-lg border border-gray-200 p-2 dark:border-gray-700">
                <div className="w-24">
                  <NumberInput
                    aria-label={`تعداد ${l.item.name}`}
                    rule="quantity"
                    text={l.qtyText}
                    onTextChange={(text) => setCart((c) => c.map((x) => (x.key === l.key ? { ...x, qtyText: text } : x)))}
                    onBlur={() => {
                      if (read.ok && read.qty !== l.qtyText) setCart((c) => c.map((x) => (x.key === l.key ? { ...x, qtyText: read.qty } : x)));
                    }}
                  />
                </div>
                <div className="min-w-32 flex-1">
                  <div>{l.item.name}</div>
                  {l.label && <div className="text-xs text-gray-600 dark:text-gray-400">{l.label}</div>}
                </div>
                <Input
                  className="w-40"
                  aria-label={`توضیح ${l.item.name}`}
                  placeholder="توضیح"
                  value={l.note}
                  onChange={(e) => setCart((c) => c.map((x) => (x.key === l.key ? { ...x, note: e.target.value } : x)))}
                />
                <Button variant="ghost" size="sm" aria-label={`حذف ${l.item.name}`} onClick={() => setCart((c) => c.filter((x) => x.key !== l.key))}>
                  ×
                </Button>
              </li>
            );
          })}
        </ul>
      )}
      {cart.length > 0 && newType === "delivery" && (
        <div className="grid gap-2 sm:grid-cols-2">
          <Field label="نشانی">
            <Input aria-label="نشانی پیک" value={address} onChange={(e) => setAddress(e.target.value)} />
          </Field>
          <Field label="محدوده">
            <Select aria-label="محدوده پیک" value={zone} onChange={(e) => setZone(e.target.value)}>
              <option value="">بدون هزینه پیک</option>
              {zones.map((z) => (
                <option key={z.name} value={z.name}>
                  {z.name}
                </option>
              ))}
            </Select>
          </Field>
        </div>
      )}
      {cart.length > 0 && (
        <ScopeAction disabled={!cartRead.every((r) => r.ok)} loading={writes.busy === "send"} onClick={() => void writes.send()}>
          ارسال به آشپزخانه
        </ScopeAction>
      )}
    </div>
  );
}
