"use client";

import { useState } from "react";
import { Plus, Trash2 } from "lucide-react";
import { useQueryClient } from "@tanstack/react-query";
import {
  Badge,
  Button,
  Field,
  FormDialog,
  Input,
  Money,
  Select,
  useFormState,
  useRowEditor,
  NumberInput,
} from "@/frame/ui";
import { joinParts, readCount, toPersianDigits } from "@/framework/value";
import { useQuotedSale } from "@/shared/settlement";
import { PersonPicker, type Person } from "@/shared/lookups";
import { readSaleRow, readTiers, type CartonItem, type SaleRow, type TierRow } from "./model";
import { TierEditor, emptyTier, tierRows } from "./TierEditor";
import { createCartonItem, previewWholesale, saveTiers, wholesaleSettlement } from "./queries";
import { groupedCount as count, type WholesalePreview } from "./model";

const muted = "text-gray-600 dark:text-gray-400";

export function NewItemDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState<{ name: string; code: string; perCartonText: string; piecePrice: bigint | null }>({
    name: "",
    code: "",
    perCartonText: "12",
    piecePrice: null,
  });
  const { name, code, perCartonText, piecePrice } = form.values;
  const tiers = useRowEditor<TierRow>({ empty: emptyTier, initial: () => [{ min: "1", price: null }], isValid: () => true });
  const read = readTiers(tiers.rows);
  const perCarton = readCount(perCartonText, { min: 0, empty: 0 });
  const ready = name.trim().length >= 2 && perCarton.ok && perCarton.value >= 1 && read.error === null;

  const save = async () => {
    if (!perCarton.ok) return false;
    await createCartonItem(qc, {
      name: name.trim(),
      ...(code.trim() ? { code: code.trim() } : {}),
      perCarton: perCarton.value,
      piecePrice: (piecePrice ?? 0n).toString(),
      tiers: read.tiers,
    });
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title="کالای کارتنی جدید"
      submitLabel="ساخت"
      submitDisabled={!ready}
      missing={[name.trim() === "" && "نام"]}
      submitDisabledReason={
        name.trim().length === 1
          ? { text: "«نام» دست‌کم دو حرف است", field: "نام" }
          : !perCarton.ok || perCarton.value < 1
            ? { text: "«تعداد در کارتن» را اصلاح کنید", field: "تعداد در کارتن" }
            : read.error !== null
              ? "پله‌های قیمت را اصلاح کنید"
              : undefined
      }
      successMessage="کالای کارتنی ساخته شد"
      onSubmit={save}
      form={form}
      columns={2}
      fields={[
        { kind: "text", name: "name", label: "نام" },
        { kind: "code", name: "code", label: "کد" },
        {
          // A count read as typed, its refusal said under the box.
          kind: "custom",
          key: "perCarton",
          render: ({ set }) => (
            <Field label="تعداد در کارتن" error={perCarton.ok ? undefined : perCarton.error}>
              <Input dir="ltr" inputMode="numeric" value={perCartonText} onChange={(e) => set("perCartonText", e.target.value)} />
            </Field>
          ),
        },
        { kind: "money", name: "piecePrice", label: "قیمت تکی" },
      ]}
    >
      <div className="mt-4">
        <TierEditor rows={tiers} error={read.error} />
      </div>
    </FormDialog>
  );
}

export function TiersDialog({ item, onClose }: { item: CartonItem; onClose: () => void }) {
  const qc = useQueryClient();
  const tiers = useRowEditor<TierRow>({ empty: emptyTier, initial: () => tierRows(item.tiers), isValid: () => true });
  const read = readTiers(tiers.rows);

  const save = async () => {
    await saveTiers(qc, item.id, read.tiers);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`پله‌های قیمت — ${item.name}`}
      submitDisabled={read.error !== null}
      submitDisabledReason="پله‌های قیمت را اصلاح کنید"
      successMessage="پله‌های قیمت ذخیره شد"
      onSubmit={save}
    >
      <TierEditor rows={tiers} error={read.error} />
    </FormDialog>
  );
}

export const emptySaleRow = (): SaleRow => ({ itemId: "", cartons: "", pieces: "" });

export function SaleDialog({ items, onClose }: { items: readonly CartonItem[]; onClose: () => void }) {
  const [person, setPerson] = useState<Person | null>(null);
  const rows = useRowEditor<SaleRow>({ empty: emptySaleRow, isValid: (r) => readSaleRow(r).line !== null });
  const read = rows.rows.map(readSaleRow);
  const refused = read.some((r) => r.error !== null);
  const lines = read.flatMap((r) => (r.line ? [r.line] : []));
  const order = { personId: person?.id ?? "", lines };
  const customer = person?.displayName ?? "";

  const sale = useQuotedSale<WholesalePreview>({
    // The customer and every filled row price the order; an added empty row does not.
    inputs: { personId: order.personId, rows: rows.rows.filter((r) => r.itemId || r.cartons.trim() || r.pieces.trim()) },
    quote: () => previewWholesale<WholesalePreview>(order),
    amount: (p) => p.total,
    allowCredit: true,
    mode: false,
    sale: () => wholesaleSettlement(order),
    title: `فروش عمده — ${customer}`,
    success: (answer) => `فاکتور عمده ${toPersianDigits((answer as { number?: unknown } | null)?.number ?? "")} ثبت شد`,
    onSold: onClose,
  });
  const preview = sale.quote;
  const quotable = person !== null && lines.length > 0 && !refused;
  const act = async () => {
    if (preview) sale.settle();
    else await sale.ask();
    return false;
  };

  return (
    <>
      <FormDialog
        open={!sale.settling}
        wide
        onClose={onClose}
        title="فروش عمده"
        submitLabel={preview ? "تسویه" : "محاسبه قیمت"}
        submitDisabled={!preview && !quotable}
        missing={[person === null && "مشتری", lines.length === 0 && !refused && { label: "کالا", field: "کالای ردیف ۱" }]}
        submitDisabledReason={refused ? "مقدار ردیف‌ها را اصلاح کنید" : undefined}
        busy={sale.quoting}
        onSubmit={act}
      >
        <div className="space-y-3">
          <Field label="مشتری">
            <PersonPicker label="مشتری" placeholder="جستجوی مشتری یا همکار…" value={person} onChange={setPerson} />
          </Field>
          <div className="space-y-2">
            {rows.rows.map((row, i) => {
              const n = toPersianDigits(i + 1);
              const item = items.find((it) => it.id === row.itemId);
              const applied = preview?.applied.find((a) => a.itemId === row.itemId);
              return (
                <div key={rows.keys[i]} className="rounded-lg border border-gray-200 p-2 dark:border-gray-700">
                  <div className="grid grid-cols-[2fr_1fr_1fr_auto] items-end gap-2">
                    <Field label="کالا">
                      <Select aria-label={`کالای ردیف ${n}`} value={row.itemId} onChange={(e) => rows.update(i, { itemId: e.target.value })}>
                        <option value="">انتخاب…</option>
                        {items.map((it) => (
                          <option key={it.id} value={it.id}>
                            {it.name}
                          </option>
                        ))}
                      </Select>
                    </Field>
                    <Field label="کارتن">
                      <NumberInput
                        rule="lineCount"
                        aria-label={`کارتن ردیف ${n}`}
                        text={row.cartons}
                        onTextChange={(t) => rows.update(i, { cartons: t })}
                      />
                    </Field>
                    <Field label="عدد">
                      <NumberInput
                        rule="lineQuantity"
                        aria-label={`عدد ردیف ${n}`}
                        text={row.pieces}
                        onTextChange={(t) => rows.update(i, { pieces: t })}
                      />
                    </Field>
                    <Button variant="ghost" aria-label={`حذف ردیف ${n}`} disabled={!rows.canRemove} onClick={() => rows.remove(i)}>
                      <Trash2 className="size-4" aria-hidden />
                    </Button>
                  </div>
                  {item && (
                    <p className={`mt-1 flex flex-wrap items-center gap-2 text-xs ${muted}`}>
                      <span>{joinParts([`${count(item.perCarton)} عدد در کارتن`, `موجود ${count(item.stockCartons)} کارتن`])}</span>
                      {applied && (
                        <span>
                          {"هر کارتن "}
                          <Money value={applied.cartonPrice} />
                        </span>
                      )}
                      {applied && applied.tier !== null && <Badge tone="green">{`پله از ${count(applied.tier)}`}</Badge>}
                    </p>
                  )}
                </div>
              );
            })}
            <Button variant="outline" size="sm" onClick={rows.add}>
              <Plus className="size-4" aria-hidden />
              ردیف
            </Button>
          </div>
          {preview && (
            <div className="space-y-1 rounded-lg bg-gray-50 p-3 text-sm dark:bg-gray-800">
              {preview.partner && <Badge tone="blue">همکار — بهترین پله</Badge>}
              <p data-testid="wholesale-totals">
                {"جمع کالا "}
                <Money value={preview.subtotal} />
                {"، مالیات "}
                <Money value={preview.taxTotal} />
                {"، مبلغ فاکتور "}
                <Money value={preview.total} className="font-bold" />
              </p>
            </div>
          )}
        </div>
      </FormDialog>
      {sale.dialog}
    </>
  );
}
