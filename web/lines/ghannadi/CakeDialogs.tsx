"use client";

import { useState } from "react";
import { CakeSlice } from "lucide-react";
import { useQuery } from "@tanstack/react-query";
import {
  DateInput,
  Dialog,
  Field,
  type FileContent,
  FileField,
  FormDialog,
  type FormField,
  type FormState,
  Money,
  MoneyInput,
  NumberInput,
  QueryError,
  RecordView,
  Select,
  Textarea,
  TimeInput,
  useFormState,
  useToast,
} from "@/frame/ui";
import { formatMoney, readTypedNumber, toPersianDigits, type IsoDate } from "@/framework/value";
import { useQuotedSale } from "@/shared/settlement";
import { type Person, personField, useItemsForSelect } from "@/shared/lookups";
import { readPhotoFile } from "@/archetypes/shared/lineKit";
import { cakeDesignQuery, type CakeQuoteBody, quoteCake, cakeOrderSettlement } from "./queries";
import { bigOr0, depositAllowed, dueAtIso, type CakeOrder, type CakeQuote } from "./model";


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

/** The quote: the cake and its price per kilogram, the extras and the total; the deposit, at least the quote's least. */
function CakeQuotePanel({ quote, deposit, onDeposit: setDeposit }: { quote: CakeQuote; deposit: bigint | null; onDeposit: (v: bigint | null) => void }) {
  return (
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
  );
}

/** What the cake order form holds. */
type CakeOrderForm = {
  person: Person | null;
  itemId: string;
  weight: string;
  dueDay: IsoDate | null;
  dueTime: string;
  flavor: string;
  message: string;
  photoPrint: boolean;
  notes: string;
};

/** The order's fields: the customer, the cake and its weight, the delivery time, the flavour, text and design, the notes. */
function orderFields(
  form: FormState<CakeOrderForm>,
  items: ReturnType<typeof useItemsForSelect>,
  cakes: readonly { id: unknown; name: string }[],
  chooseDesign: (file: File | undefined) => void,
): FormField<CakeOrderForm>[] {
  const { itemId, weight, dueDay, dueTime, notes } = form.values;
  return [
    personField<CakeOrderForm>("person", { label: "مشتری", placeholder: "جستجوی مشتری…" }),
    {
      // The cakes on sale: the select says it loads; a failed list stands in for it, which would offer nothing.
      kind: "custom",
      key: "itemId",
      render: ({ set }) => (
        <Field label="نوع کیک">
          <QueryError query={items} />
          {!items.isError && (
            <Select value={itemId} onChange={(e) => set("itemId", e.target.value)}>
              <option value="">{items.data ? "انتخاب…" : "در حال بارگذاری…"}</option>
              {cakes.map((c) => (
                <option key={String(c.id)} value={String(c.id)}>
                  {c.name}
                </option>
              ))}
            </Select>
          )}
        </Field>
      ),
    },
    {
      kind: "custom",
      key: "weight",
      render: ({ set }) => (
        <Field label="وزن (کیلو)">
          <NumberInput aria-label="وزن کیک" rule="lineQuantity" text={weight} onTextChange={(t) => set("weight", t)} />
        </Field>
      ),
    },
    {
      kind: "custom",
      key: "due",
      render: ({ set }) => (
        <Field label="زمان تحویل">
          <div className="flex gap-2">
            <DateInput aria-label="روز تحویل" value={dueDay} onValueChange={(d) => set("dueDay", d)} />
            <TimeInput aria-label="ساعت تحویل" value={dueTime} onValueChange={(t) => set("dueTime", t)} />
          </div>
        </Field>
      ),
    },
    { kind: "text", name: "flavor", label: "طعم" },
    { kind: "text", name: "message", label: "متن روی کیک" },
    {
      kind: "custom",
      key: "design",
      render: () => (
        <Field label="عکس طرح (JPG/PNG تا ۳ مگابایت)">
          <FileField aria-label="عکس طرح" accept="image/png,image/jpeg,image/webp" onFiles={([file]) => chooseDesign(file)} />
        </Field>
      ),
    },
    { kind: "check", name: "photoPrint", label: "چاپ عکس روی کیک", className: "flex items-center gap-2 self-end text-sm" },
    {
      kind: "custom",
      key: "notes",
      render: ({ set }) => (
        <Field label="توضیحات" className="sm:col-span-2">
          <Textarea rows={2} aria-label="توضیحات سفارش" value={notes} onChange={(e) => set("notes", e.target.value)} />
        </Field>
      ),
    },
  ];
}

export function OrderDialog({ onClose }: { onClose: () => void }) {
  const toast = useToast();
  const items = useItemsForSelect();
  const cakes = (items.data ?? []).filter((i) => bigOr0(i.salePrice) > 0n);
  const form = useFormState<CakeOrderForm>({
    person: null,
    itemId: "",
    weight: "",
    dueDay: null,
    dueTime: "",
    flavor: "",
    message: "",
    photoPrint: false,
    notes: "",
  });
  const { person, itemId, weight, dueDay, dueTime, flavor, message, photoPrint, notes } = form.values;
  // The local "yyyy-MM-ddTHH:mm" of the delivery, "" until both parts read.
  const due = dueDay && dueTime ? `${dueDay}T${dueTime}` : "";
  const [design, setDesign] = useState<FileContent | null>(null);
  const [deposit, setDeposit] = useState<bigint | null>(null);

  const read = readTypedNumber(weight, "lineQuantity");
  const weightKg = read.ok && read.value !== null ? Number(read.text) : 0;
  const dueAt = dueAtIso(due);
  const quoteBody: CakeQuoteBody = { personId: person?.id ?? null, itemId, weightKg, photoPrint };

  const sale = useQuotedSale<CakeQuote>({
    // Every field but the design file prices or describes the order: a change asks for a new quote.
    inputs: { ...quoteBody, due, flavor, message, notes },
    quote: () => quoteCake(quoteBody),
    amount: () => deposit ?? 0n,
    allowCredit: false,
    mode: false,
    sale: () => cakeOrderSettlement({ ...quoteBody, dueAt, flavor, message, notes, design }),
    title: `بیعانه سفارش کیک — ${person?.displayName ?? ""}`,
    success: (answer) => `سفارش کیک ${toPersianDigits((answer as { number?: unknown } | null)?.number ?? "")} ثبت شد`,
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
        form={form}
        columns={2}
        fields={orderFields(form, items, cakes, chooseDesign)}
      >
        {quote && <CakeQuotePanel quote={quote} deposit={deposit} onDeposit={setDeposit} />}
      </FormDialog>
      {sale.dialog}
    </>
  );
}
