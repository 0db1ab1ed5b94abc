"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { Field, FormDialog, Input, Money, MoneyInput, useRowEditor } from "@/frame/ui";
import { readLineNumber, toPersianDigits } from "@/framework/value";
import { useQuotedSale } from "@/shared/settlement";
import {
  ItemAmountRows,
  PersonPicker,
  emptyItemAmountRow,
  itemAmount,
  itemAmountCounts,
  itemAmountRefused,
  useItemsForSelect,
  type Person,
} from "@/shared/lookups";
import { TASISAT_KITS_KEY } from "./queries";
import { type InstallKit, type KitDocument, ITEMS_KEY } from "./model";

export function KitQuoteDialog({ kit, onClose }: { kit: InstallKit; onClose: () => void }) {
  const [person, setPerson] = useState<Person | null>(null);
  const [countText, setCountText] = useState("1");
  const count = readLineNumber(countText, 0);
  const countValue = count.ok ? (count.value ?? 0) : 0;
  const ready = person !== null && countValue > 0;
  const order = () => ({ kitId: kit.id, count: countValue, personId: person?.id ?? null });

  const sale = useQuotedSale<KitDocument>({
    // The count prices the job; another customer keeps the quote.
    inputs: { count: countText },
    quote: () => apiRequest<KitDocument>("/tasisat/kits/apply", { method: "POST", body: { ...order(), mode: "quote" } }),
    amount: (q) => q.total,
    allowCredit: true,
    sale: () => ({ path: "/tasisat/kits/apply", body: order() }),
    title: `${kit.name} × ${toPersianDigits(countValue)}`,
    success: (answer) => `فاکتور ${toPersianDigits((answer as KitDocument).number)} صادر شد`,
    invalidate: [TASISAT_KITS_KEY],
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
      >
        <div className="grid gap-3">
          <Field label="مشتری">
            <PersonPicker label="مشتری" value={person} onChange={setPerson} />
          </Field>
          <Field label={`تعداد ${kit.unitLabel}`} error={count.ok ? undefined : count.error}>
            <Input dir="ltr" inputMode="numeric" value={countText} onChange={(e) => setCountText(e.target.value)} />
          </Field>
          {quote && (
            <div className="rounded-lg bg-gray-50 p-3 text-sm dark:bg-gray-800">
              <p>{`پیش‌فاکتور ${toPersianDigits(quote.number)} صادر شد`}</p>
              <p>
                {"جمع پیش‌فاکتور "}
                <Money value={quote.total} className="font-bold" />
              </p>
            </div>
          )}
        </div>
      </FormDialog>
      {sale.dialog}
    </>
  );
}

export function NewKitDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const items = useItemsForSelect(ITEMS_KEY);
  const rows = useRowEditor({ empty: emptyItemAmountRow, isValid: itemAmountCounts });
  const [name, setName] = useState("");
  const [unitLabel, setUnitLabel] = useState("واحد");
  const [labor, setLabor] = useState<bigint | null>(null);
  const ready = name.trim().length >= 2 && rows.valid.length > 0 && !itemAmountRefused(rows.rows);

  const save = async () => {
    await apiRequest("/tasisat/kits", {
      method: "POST",
      body: {
        name,
        unitLabel,
        labor: (labor ?? 0n).toString(),
        lines: rows.valid.map((r) => ({ itemId: r.itemId, qty: itemAmount(r) })),
      },
    });
    await invalidateAfterWrite(qc, TASISAT_KITS_KEY);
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
    >
      <div className="grid gap-3 md:grid-cols-3">
        <Field label="نام">
          <Input value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        <Field label="واحد">
          <Input value={unitLabel} onChange={(e) => setUnitLabel(e.target.value)} />
        </Field>
        <Field label="اجرت هر واحد">
          <MoneyInput value={labor} onValueChange={setLabor} />
        </Field>
      </div>
      <div className="mt-3">
        <ItemAmountRows rows={rows} items={items} itemLabel="قلم" amountLabel="مقدار هر واحد" />
      </div>
    </FormDialog>
  );
}
