"use client";

import { Trash2 } from "lucide-react";
import { Button, Field, Money, MoneyInput, NumberInput, useFormState, useRowEditor } from "@/frame/ui";
import { toPersianDigits, typedNumberOr } from "@/framework/value";
import { SettleFormDialog } from "@/shared/settlement";
import { type Item, ItemPicker, type Person, personField } from "@/shared/lookups";
import { receiveFreshSettlement } from "./queries";

interface ReceiveRow {
  item: Item | null;
  qty: string;
  price: bigint | null;
}

const receiveRow = (): ReceiveRow => ({ item: null, qty: "50", price: null });
/** A row is complete with an item, stems above 0 and a price (0 counts as entered). */
export const receiveRowComplete = (r: ReceiveRow) => r.item !== null && stems(r) > 0 && r.price !== null;
/** A row's stems as typed: a whole count, 0 when empty or refused (the box says why). */
const stems = (r: ReceiveRow) => typedNumberOr(r.qty, "count", 0) ?? 0;

export function ReceiveDialog({ onClose }: { onClose: () => void }) {
  const form = useFormState({ supplier: null as Person | null });
  const { supplier } = form.values;
  const rows = useRowEditor<ReceiveRow>({ empty: receiveRow, isValid: receiveRowComplete });
  const total = rows.valid.reduce((sum, r) => sum + (r.price ?? 0n) * BigInt(stems(r)), 0n);
  const ready = supplier !== null && rows.valid.length > 0 && rows.valid.length === rows.rows.length;

  return (
    <>
      <SettleFormDialog
        wide
        onClose={onClose}
        title="دریافت گل شاخه‌ای"
        submitLabel={
          <>
            {"پرداخت و ثبت ("}
            <Money value={total} />
            {")"}
          </>
        }
        submitDisabled={!ready}
        missing={[supplier === null && "بار گل / گلخانه"]}
        submitDisabledReason={rows.valid.length === 0 || rows.valid.length !== rows.rows.length ? "گل، شاخه و قیمت هر ردیف را کامل کنید" : undefined}
        settle={{
            total,
            allowCredit: true,
            title: "پرداخت خرید گل",
            write: receiveFreshSettlement({
              supplierId: supplier?.id ?? "",
              lines: rows.valid.map((r) => ({ itemId: r.item?.id ?? "", qty: stems(r), unitPrice: (r.price ?? 0n).toString() })),
            }),
            success: (answer) => "دریافت ثبت شد — بچ " + String((answer as { batchNo?: unknown } | null)?.batchNo ?? ""),
          }}
        form={form}
        fields={[personField<typeof form.values>("supplier", { label: "بار گل / گلخانه" })]}
      >
        <div className="mt-3 space-y-2">
          {rows.rows.map((row, i) => {
            const n = toPersianDigits(i + 1);
            return (
              <div key={rows.keys[i]} className="flex flex-wrap items-end gap-2">
                <Field label="گل" className="min-w-56 flex-1">
                  <ItemPicker label={`گل ردیف ${n}`} value={row.item} onChange={(item) => rows.update(i, { item })} />
                </Field>
                <Field label="شاخه">
                  <NumberInput
                    aria-label={`شاخه ردیف ${n}`}
                    rule="count"
                    wrapperClassName="w-28"
                    text={row.qty}
                    onTextChange={(qty) => rows.update(i, { qty })}
                  />
                </Field>
                <Field label="قیمت خرید هر شاخه">
                  <MoneyInput aria-label={`قیمت ردیف ${n}`} value={row.price} onValueChange={(price) => rows.update(i, { price })} />
                </Field>
                <Button variant="ghost" aria-label={`حذف ردیف ${n}`} disabled={!rows.canRemove} onClick={() => rows.remove(i)}>
                  <Trash2 className="size-4" aria-hidden />
                </Button>
              </div>
            );
          })}
          <Button variant="secondary" size="sm" onClick={rows.add}>
            ردیف
          </Button>
        </div>
      </SettleFormDialog>
    </>
  );
}
