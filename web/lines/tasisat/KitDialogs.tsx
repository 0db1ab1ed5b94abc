"use client";

import { useQueryClient } from "@tanstack/react-query";
import { Field, FormDialog, Input, Money, useFormState, useRowEditor } from "@/frame/ui";
import { readLineNumber, toPersianDigits } from "@/framework/value";
import { useQuotedSale } from "@/shared/settlement";
import {
  ItemAmountRows,
  personField,
  emptyItemAmountRow,
  itemAmount,
  itemAmountCounts,
  itemAmountRefused,
  useItemsForSelect,
  type Person,
} from "@/shared/lookups";
import { createKit, quoteKitJob, kitJobSettlement } from "./queries";
import { type InstallKit, type KitDocument } from "./model";

export function KitQuoteDialog({ kit, onClose }: { kit: InstallKit; onClose: () => void }) {
  const form = useFormState({ person: null as Person | null, count: "1" });
  const { person, count: countText } = form.values;
  const count = readLineNumber(countText, 0);
  const countValue = count.ok ? (count.value ?? 0) : 0;
  const ready = person !== null && countValue > 0;
  const order = () => ({ kitId: kit.id, count: countValue, personId: person?.id ?? null });

  const sale = useQuotedSale<KitDocument>({
    // The count prices the job; another customer keeps the quote.
    inputs: { count: countText },
    quote: () => quoteKitJob(order()),
    amount: (q) => q.total,
    allowCredit: true,
    sale: () => kitJobSettlement(order()),
    title: `${kit.name} × ${toPersianDigits(countValue)}`,
    success: (answer) => `فاکتور ${toPersianDigits((answer as KitDocument).number)} صادر شد`,
    onSold: onClose,
  });
  const quote = sale.quote;
  // Ask the price first; with the quote in hand the same action settles it.
  const act = async () => {
    if (quote) sale.settle();
    else await sale.ask();
    return false;
  };

  return (
    <>
      <FormDialog
        open={!sale.settling}
        onClose={onClose}
        title={kit.name}
        submitLabel={quote ? "تبدیل به فاکتور" : "صدور پیش‌فاکتور"}
        submitDisabled={quote ? person === null : !ready}
        missing={[person === null && "مشتری"]}
        submitDisabledReason={
          !quote && countValue <= 0
            ? { text: `«تعداد ${kit.unitLabel}» را اصلاح کنید`, field: `تعداد ${kit.unitLabel}` }
            : undefined
        }
        busy={sale.quoting}
        cancelLabel="بستن"
        onSubmit={act}
        form={form}
        fields={[
          personField<typeof form.values>("person", { label: "مشتری" }),
          {
            kind: "custom",
            key: "count",
            render: ({ values, set }) => (
              <Field label={`تعداد ${kit.unitLabel}`} error={count.ok ? undefined : count.error}>
                <Input dir="ltr" inputMode="numeric" value={values.count} onChange={(e) => set("count", e.target.value)} />
              </Field>
            ),
          },
        ]}
      >
        {quote && (
          <div className="rounded-lg bg-gray-50 p-3 text-sm dark:bg-gray-800">
            <p>{`پیش‌فاکتور ${toPersianDigits(quote.number)} صادر شد`}</p>
            <p>
              {"جمع پیش‌فاکتور "}
              <Money value={quote.total} className="font-bold" />
            </p>
          </div>
        )}
      </FormDialog>
      {sale.dialog}
    </>
  );
}

export function NewKitDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const items = useItemsForSelect();
  const rows = useRowEditor({ empty: emptyItemAmountRow, isValid: itemAmountCounts });
  const form = useFormState({ name: "", unitLabel: "واحد", labor: null as bigint | null });
  const { name, unitLabel, labor } = form.values;
  const ready = name.trim().length >= 2 && rows.valid.length > 0 && !itemAmountRefused(rows.rows);

  const save = async () => {
    await createKit(qc, {
      name,
      unitLabel,
      labor: (labor ?? 0n).toString(),
      lines: rows.valid.map((r) => ({ itemId: r.itemId, qty: itemAmount(r) })),
    });
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title="کیت نصب"
      submitDisabled={!ready}
      missing={[name.trim() === "" && "نام", rows.valid.length === 0 && "اقلام کیت"]}
      submitDisabledReason={
        name.trim().length === 1
          ? { text: "«نام» دست‌کم دو حرف است", field: "نام" }
          : itemAmountRefused(rows.rows)
            ? "مقدار اقلام را اصلاح کنید"
            : undefined
      }
      successMessage="کیت ذخیره شد"
      onSubmit={save}
      form={form}
      columns={3}
      fields={[
        { kind: "text", name: "name", label: "نام" },
        { kind: "text", name: "unitLabel", label: "واحد" },
        { kind: "money", name: "labor", label: "اجرت هر واحد" },
      ]}
    >
      <div className="mt-3">
        <ItemAmountRows rows={rows} items={items} itemLabel="قلم" amountLabel="مقدار هر واحد" />
      </div>
    </FormDialog>
  );
}
