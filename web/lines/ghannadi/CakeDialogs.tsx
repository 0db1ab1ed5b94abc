"use client";

import { useState } from "react";
import { CakeSlice } from "lucide-react";
import { useQuery } from "@tanstack/react-query";
import { apiRequest } from "@/frame/api";
import {
  Dialog,
  ErrorState,
  Field,
  Input,
  Money,
  MoneyInput,
  NumberInput,
  Select,
  RecordView,
  Textarea,
  useToast,
  type FileContent,
  DateInput,
  TimeInput,
  FileField,
  FormDialog,
} from "@/frame/ui";
import { formatMoney, readTypedNumber, toPersianDigits, type IsoDate } from "@/framework/value";
import { useQuotedSale } from "@/shared/settlement";
import { PersonPicker, useItemsForSelect, type Person } from "@/shared/lookups";
import { readPhotoFile } from "@/archetypes/shared/lineKit";
import { CAKES_KEY, cakeDesignQuery } from "./queries";
import { bigOr0, depositAllowed, dueAtIso, type CakeOrder, type CakeQuote } from "./model";

const ITEMS_KEY = "ghannadi-items";

export function DesignDialog({ order, onClose }: { order: CakeOrder; onClose: () => void }) {
  const design = useQuery(cakeDesignQuery(order.id));
  return (
    <Dialog open onClose={onClose} title={`طرح کیک سفارش ${toPersianDigits(order.number)}`}>
      <RecordView query={design}>
        {(picture) => (
          // eslint-disable-next-line @next/next/no-img-element
          <img
            src={`data:${picture.mime};base64,${picture.base64}`}
            alt={`طرح کیک ${order.customer}`}
            className="mx-auto max-h-[60vh] object-contain"
          />
        )}
      </RecordView>
    </Dialog>
  );
}

export function OrderDialog({ onClose }: { onClose: () => void }) {
  const toast = useToast();
  const items = useItemsForSelect(ITEMS_KEY);
  const cakes = (items.data ?? []).filter((i) => bigOr0(i.salePrice) > 0n);
  const [person, setPerson] = useState<Person | null>(null);
  const [itemId, setItemId] = useState("");
  const [weight, setWeight] = useState("");
  const [dueDay, setDueDay] = useState<IsoDate | null>(null);
  const [dueTime, setDueTime] = useState("");
  // The local "yyyy-MM-ddTHH:mm" of the delivery, "" until both parts read.
  const due = dueDay && dueTime ? `${dueDay}T${dueTime}` : "";
  const [flavor, setFlavor] = useState("");
  const [message, setMessage] = useState("");
  const [photoPrint, setPhotoPrint] = useState(false);
  const [notes, setNotes] = useState("");
  const [design, setDesign] = useState<FileContent | null>(null);
  const [deposit, setDeposit] = useState<bigint | null>(null);

  const read = readTypedNumber(weight, "lineQuantity");
  const weightKg = read.ok && read.value !== null ? Number(read.text) : 0;
  const dueAt = dueAtIso(due);
  const quoteBody = { personId: person?.id ?? null, itemId, weightKg, photoPrint };

  const sale = useQuotedSale<CakeQuote>({
    // Every field but the design file prices or describes the order: a change asks for a new quote.
    inputs: { ...quoteBody, due, flavor, message, notes },
    quote: () => apiRequest<CakeQuote>("/ghannadi/cakes/quote", { method: "POST", body: quoteBody }),
    amount: () => deposit ?? 0n,
    allowCredit: false,
    member: "deposit",
    mode: false,
    sale: () => ({ path: "/ghannadi/cakes", body: { ...quoteBody, dueAt, flavor, message, notes, design } }),
    title: `بیعانه سفارش کیک — ${person?.displayName ?? ""}`,
    success: (answer) => `سفارش کیک ${toPersianDigits((answer as { number?: unknown } | null)?.number ?? "")} ثبت شد`,
    invalidate: [[CAKES_KEY]],
    closeOnFailure: true,
    onSold: onClose,
  });
  const quote = sale.quote;
  const quotable = person !== null && itemId !== "" && weightKg > 0 && dueAt !== null;
  const ready = quote !== null && depositAllowed(deposit, quote);

  const ask = async () => {
    const q = await sale.ask();
    if (q) setDeposit(bigOr0(q.minDeposit));
  };

  const chooseDesign = (file: File | undefined) => {
    if (!file) return;
    readPhotoFile(file).then(setDesign, (e: unknown) => toast(e instanceof Error ? e.message : String(e), "error"));
  };

  const act = async () => {
    if (quote) sale.settle();
    else await ask();
    return false;
  };

  return (
    <>
      <FormDialog
        open={!sale.settling}
        wide
        onClose={onClose}
        title="سفارش کیک"
        submitLabel={quote ? "دریافت بیعانه و ثبت" : "محاسبه مبلغ"}
        submitDisabled={quote ? !ready : !quotable}
        missing={
          quote
            ? [deposit === null && { label: "بیعانه", field: "مبلغ بیعانه" }]
            : [
                person === null && "مشتری",
                itemId === "" && "نوع کیک",
                weight.trim() === "" && { label: "وزن (کیلو)", field: "وزن کیک" },
                dueAt === null && { label: "زمان تحویل", field: "روز تحویل" },
              ]
        }
        submitDisabledReason={
          quote
            ? deposit !== null && !ready
              ? { text: "«بیعانه» باید میان حداقل و کل مبلغ باشد", field: "مبلغ بیعانه" }
              : undefined
            : weight.trim() !== "" && !(weightKg > 0)
              ? { text: "«وزن» را اصلاح کنید", field: "وزن کیک" }
              : undefined
        }
        busy={sale.quoting}
        onSubmit={act}
      >
        <div className="grid gap-3 md:grid-cols-2">
          <Field label="مشتری">
            <PersonPicker label="مشتری" placeholder="جستجوی مشتری…" value={person} onChange={setPerson} />
          </Field>
          <Field label="نوع کیک">
            {items.isError ? (
              <ErrorState error={items.error} onRetry={() => void items.refetch()} />
            ) : (
              <Select value={itemId} onChange={(e) => setItemId(e.target.value)}>
                <option value="">{items.data ? "انتخاب…" : "در حال بارگذاری…"}</option>
                {cakes.map((c) => (
                  <option key={String(c.id)} value={String(c.id)}>
                    {c.name}
                  </option>
                ))}
              </Select>
            )}
          </Field>
          <Field label="وزن (کیلو)">
            <NumberInput aria-label="وزن کیک" rule="lineQuantity" text={weight} onTextChange={(t) => setWeight(t)} />
          </Field>
          <Field label="زمان تحویل">
            <div className="flex gap-2">
              <DateInput aria-label="روز تحویل" value={dueDay} onValueChange={setDueDay} />
              <TimeInput aria-label="ساعت تحویل" value={dueTime} onValueChange={setDueTime} />
            </div>
          </Field>
          <Field label="طعم">
            <Input value={flavor} onChange={(e) => setFlavor(e.target.value)} />
          </Field>
          <Field label="متن روی کیک">
            <Input value={message} onChange={(e) => setMessage(e.target.value)} />
          </Field>
          <Field label="عکس طرح (JPG/PNG تا ۳ مگابایت)">
            <FileField aria-label="عکس طرح" accept="image/png,image/jpeg,image/webp" onFiles={([file]) => chooseDesign(file)} />
          </Field>
          <label className="flex items-center gap-2 self-end text-sm">
            <input type="checkbox" checked={photoPrint} onChange={(e) => setPhotoPrint(e.target.checked)} /> چاپ عکس روی کیک
          </label>
          <Field label="توضیحات" className="md:col-span-2">
            <Textarea rows={2} aria-label="توضیحات سفارش" value={notes} onChange={(e) => setNotes(e.target.value)} />
          </Field>
        </div>
        {quote && (
          <div className="mt-3 space-y-3 rounded-lg bg-gray-50 p-3 text-sm dark:bg-gray-800">
            <p data-testid="cake-quote">
              <CakeSlice className="me-1 inline size-4" aria-hidden />
              {`${quote.item}، هر کیلو `}
              <Money value={quote.pricePerKg} />
              {bigOr0(quote.extras) > 0n && (
                <>
                  {"، تزئین/چاپ "}
                  <Money value={quote.extras} />
                </>
              )}
              {"، "}
              <strong>
                {"مبلغ "}
                <Money value={quote.total} />
              </strong>
            </p>
            <Field label={`بیعانه (حداقل ${formatMoney(bigOr0(quote.minDeposit))})`}>
              <MoneyInput aria-label="مبلغ بیعانه" value={deposit} onValueChange={setDeposit} />
            </Field>
          </div>
        )}
      </FormDialog>
      {sale.dialog}
    </>
  );
}
