"use client";

import { useState } from "react";
import { apiRequest } from "@/frame/api";
import { Field, Input, Money, MoneyInput, FormDialog } from "@/frame/ui";
import { DateInput, localNoonTimestamp, todayIso } from "@/frame/inputs";
import { digitsOnly, toPersianDigits, type IsoDate } from "@/framework/value";
import { useQuotedSale } from "@/shared/settlement";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { day, type FurnitureQuote } from "./model";
import { WRITE_KEYS } from "./queries";

export function NewOrderDialog({ onClose }: { onClose: () => void }) {
  const [person, setPerson] = useState<Person | null>(null);
  const [item, setItem] = useState<Item | null>(null);
  const [qty, setQty] = useState("1");
  const [unitPrice, setUnitPrice] = useState<bigint | null>(null);
  const [fabric, setFabric] = useState("");
  const [color, setColor] = useState("");
  const [installFee, setInstallFee] = useState<bigint | null>(10_000_000n);
  const [due, setDue] = useState<IsoDate | null>(() => todayIso());
  const [address, setAddress] = useState("");

  const count = digitsOnly(qty);
  const quoteBody = {
    personId: person?.id ?? "",
    itemId: item?.id ?? "",
    qty: count === 0 ? 1 : count,
    ...(unitPrice !== null ? { unitPrice: unitPrice.toString() } : {}),
    installFee: (installFee ?? 0n).toString(),
  };
  const sale = useQuotedSale<FurnitureQuote>({
    inputs: quoteBody,
    quote: () => apiRequest<FurnitureQuote>("/mobl/orders/quote", { method: "POST", body: quoteBody }),
    amount: (q) => q.minDeposit,
    allowCredit: false,
    member: "deposit",
    mode: false,
    sale: () => ({
      path: "/mobl/orders",
      body: {
        ...quoteBody,
        ...(fabric.trim() ? { fabric: fabric.trim() } : {}),
        ...(color.trim() ? { color: color.trim() } : {}),
        dueAt: localNoonTimestamp(due),
        ...(address.trim() ? { address: address.trim() } : {}),
      },
    }),
    title: "بیعانه سفارش ساخت (حداقل)",
    success: (answer) => `سفارش ساخت ${toPersianDigits((answer as { number?: unknown } | null)?.number ?? "")} ثبت شد`,
    invalidate: WRITE_KEYS,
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
      >
        <div className="grid gap-3 md:grid-cols-2">
          <Field label="مشتری">
            <PersonPicker label="مشتری" value={person} onChange={setPerson} />
          </Field>
          <Field label="مدل">
            <ItemPicker label="مدل" value={item} onChange={setItem} />
          </Field>
          <Field label="تعداد">
            <Input inputMode="numeric" value={qty} onChange={(e) => setQty(e.target.value)} />
          </Field>
          <Field label="قیمت توافقی هر دست (خالی = قیمت مدل)">
            <MoneyInput value={unitPrice} onValueChange={setUnitPrice} />
          </Field>
          <Field label="پارچه">
            <Input value={fabric} onChange={(e) => setFabric(e.target.value)} />
          </Field>
          <Field label="رنگ">
            <Input value={color} onChange={(e) => setColor(e.target.value)} />
          </Field>
          <Field label="حمل و نصب">
            <MoneyInput value={installFee} onValueChange={setInstallFee} />
          </Field>
          <Field label="موعد تحویل">
            <DateInput value={due} onValueChange={setDue} />
          </Field>
          <Field label="نشانی" className="md:col-span-2">
            <Input value={address} onChange={(e) => setAddress(e.target.value)} />
          </Field>
        </div>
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
