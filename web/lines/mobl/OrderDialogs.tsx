"use client";

import { FormDialog, Money, useFormState } from "@/frame/ui";
import { localNoonTimestamp, todayIso } from "@/frame/inputs";
import { toPersianDigits, typedNumberOr, type IsoDate } from "@/framework/value";
import { useQuotedSale } from "@/shared/settlement";
import { type Item, itemField, type Person, personField } from "@/shared/lookups";
import { day, type FurnitureQuote } from "./model";
import { type FurnitureQuoteBody, quoteFurniture, furnitureOrderSettlement } from "./queries";

export function NewOrderDialog({ onClose }: { onClose: () => void }) {
  const form = useFormState(() => ({
    person: null as Person | null,
    item: null as Item | null,
    qty: "1",
    unitPrice: null as bigint | null,
    fabric: "",
    color: "",
    installFee: 10_000_000n as bigint | null,
    due: todayIso() as IsoDate | null,
    address: "",
  }));
  const { person, item, qty, unitPrice, fabric, color, installFee, due, address } = form.values;

  // A whole count of sets; left empty or 0 it is one set. A fraction or a
  // word is refused by the box, which shuts the quote.
  const count = typedNumberOr(qty, "count", 0) ?? 0;
  const quoteBody: FurnitureQuoteBody = {
    personId: person?.id ?? "",
    itemId: item?.id ?? "",
    qty: count === 0 ? 1 : count,
    ...(unitPrice !== null ? { unitPrice: unitPrice.toString() } : {}),
    installFee: (installFee ?? 0n).toString(),
  };
  const sale = useQuotedSale<FurnitureQuote>({
    inputs: quoteBody,
    quote: () => quoteFurniture(quoteBody),
    amount: (q) => q.minDeposit,
    allowCredit: false,
    mode: false,
    sale: () =>
      furnitureOrderSettlement({
        ...quoteBody,
        ...(fabric.trim() ? { fabric: fabric.trim() } : {}),
        ...(color.trim() ? { color: color.trim() } : {}),
        dueAt: localNoonTimestamp(due),
        ...(address.trim() ? { address: address.trim() } : {}),
      }),
    title: "بیعانه سفارش ساخت (حداقل)",
    success: (answer) => `سفارش ساخت ${toPersianDigits((answer as { number?: unknown } | null)?.number ?? "")} ثبت شد`,
    closeOnFailure: true,
    onSold: onClose,
  });

  return (
    <>
      <FormDialog
        open={!sale.settling}
        wide
        onClose={onClose}
        title="سفارش ساخت مبل"
        submitLabel="دریافت بیعانه و ثبت"
        submitDisabled={sale.quote === null || due === null}
        missing={[due === null && "موعد تحویل"]}
        submitDisabledReason={
          sale.quote === null
            ? (person !== null && item !== null ? "ابتدا قیمت را محاسبه کنید" : "مشتری و مدل را انتخاب کنید")
            : undefined
        }
        onSubmit={() => {
          sale.settle();
          return false;
        }}
        secondaryActions={[{ label: "محاسبه", disabled: !person || !item, loading: sale.quoting, onClick: () => void sale.ask() }]}
        form={form}
        columns={2}
        fields={[
          personField<typeof form.values>("person", { label: "مشتری" }),
          itemField<typeof form.values>("item", { label: "مدل" }),
          { kind: "number", name: "qty", label: "تعداد", rule: "count" },
          { kind: "money", name: "unitPrice", label: "قیمت توافقی هر دست (خالی = قیمت مدل)" },
          { kind: "text", name: "fabric", label: "پارچه" },
          { kind: "text", name: "color", label: "رنگ" },
          { kind: "money", name: "installFee", label: "حمل و نصب" },
          { kind: "date", name: "due", label: "موعد تحویل" },
          { kind: "text", name: "address", label: "نشانی", className: "sm:col-span-2" },
        ]}
      >
        {sale.quote && (
          <p className="mt-3 rounded-lg bg-gray-50 p-3 text-sm font-medium dark:bg-gray-800" data-testid="furniture-quote">
            {"مبلغ کل "}
            <Money value={sale.quote.total} />
            {"، حداقل بیعانه "}
            <Money value={sale.quote.minDeposit} />
            {"، آماده‌شدن تقریبی " + day(sale.quote.readyBy)}
          </p>
        )}
      </FormDialog>
      {sale.dialog}
    </>
  );
}
