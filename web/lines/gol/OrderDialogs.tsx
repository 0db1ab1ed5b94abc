"use client";

import { useState } from "react";
import { Trash2 } from "lucide-react";
import {
  Button,
  Field,
  FormDialog,
  Input,
  Money,
  MoneyInput,
  NumberInput,
  type RowEditor,
  TimeInput,
  useFormState,
  useRowEditor,
} from "@/frame/ui";
import { localTimeTimestamp, todayIso } from "@/frame/inputs";
import { formatMoney, toPersianDigits, typedNumberOr, type IsoDate } from "@/framework/value";
import { useQuotedSale } from "@/shared/settlement";
import { type Item, ItemPicker, type Person, personField } from "@/shared/lookups";
import { FLOWER_ORDER_TYPES, type FlowerOrderType } from "./model";
import { type FlowerOrder, type FlowerQuote } from "./shared";
import { quoteFlowerOrder, flowerOrderSettlement } from "./queries";

/** An amount grouped with "٬" in Persian digits, as the prepayment's title shows it. */
const groupedAmount = (amount: string) => formatMoney(BigInt(amount));

export function CourierDialog({
  order,
  busy,
  onSend,
  onClose,
}: {
  order: FlowerOrder;
  busy: boolean;
  onSend: (courier: string) => void;
  onClose: () => void;
}) {
  const form = useFormState({ courier: "" });
  const { courier } = form.values;
  const ready = courier.trim() !== "";
  return (
    <FormDialog
      open
      onClose={onClose}
      title={"ارسال سفارش " + toPersianDigits(order.number)}
      submitLabel="ارسال"
      submitDisabled={!ready}
      missing={[courier.trim() === "" && "پیک"]}
      busy={busy}
      onSubmit={() => {
        // The page runs the write and closes this dialog when it is done.
        onSend(courier.trim());
        return false;
      }}
      form={form}
      fields={[{ kind: "text", name: "courier", label: "پیک" }]}
    />
  );
}

interface StemRow {
  item: Item | null;
  qty: string;
}

const stemRow = (qty: string) => (): StemRow => ({ item: null, qty });
/** A row's stems as typed: a whole count, 0 when empty or refused (the box says why). */
const stems = (r: StemRow) => typedNumberOr(r.qty, "count", 0) ?? 0;
const stemValid = (r: StemRow) => r.item !== null && stems(r) > 0;

/** The stems of the order: a flower (or item) and a count per row. */
function StemRows({ rows }: { rows: RowEditor<StemRow> }) {
  return (
    <div className="mt-3 space-y-2">
      {rows.rows.map((row, i) => {
        const n = toPersianDigits(i + 1);
        return (
          <div key={rows.keys[i]} className="flex flex-wrap items-end gap-2">
            <Field label="گل/کالا" className="min-w-56 flex-1">
              <ItemPicker label={`گل ردیف ${n}`} value={row.item} onChange={(item) => rows.update(i, { item })} />
            </Field>
            <Field label="تعداد">
              <NumberInput
                aria-label={`تعداد ردیف ${n}`}
                rule="count"
                wrapperClassName="w-28"
                text={row.qty}
                onTextChange={(qty) => rows.update(i, { qty })}
              />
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
  );
}

export function NewOrderDialog({ onClose }: { onClose: () => void }) {
  const form = useFormState(() => ({
    person: null as Person | null,
    type: "bouquet" as FlowerOrderType,
    recipient: "",
    phone: "",
    day: todayIso() as IsoDate | null,
    hour: "18:00",
    address: "",
    card: "",
  }));
  const { person, type, recipient, phone, day, hour, address, card } = form.values;
  const [arrangeFee, setArrangeFee] = useState<bigint | null>(1_500_000n);
  const [deliveryFee, setDeliveryFee] = useState<bigint | null>(800_000n);
  const rows = useRowEditor<StemRow>({ empty: stemRow("1"), initial: () => [stemRow("12")()], isValid: stemValid });

  const quoteBody = {
    personId: person?.id ?? "",
    type,
    stems: rows.valid.map((r) => ({ itemId: r.item?.id ?? "", qty: stems(r) })),
    arrangeFee: (arrangeFee ?? 0n).toString(),
    deliveryFee: (deliveryFee ?? 0n).toString(),
  };
  const deliverAt = localTimeTimestamp(day, hour);
  const sale = useQuotedSale<FlowerQuote>({
    inputs: quoteBody,
    quote: () => quoteFlowerOrder(quoteBody),
    amount: (q) => q.minPrepay,
    allowCredit: false,
    mode: false,
    sale: () =>
      flowerOrderSettlement({
        ...quoteBody,
        recipientName: recipient.trim(),
        ...(phone.trim() ? { recipientPhone: phone.trim() } : {}),
        ...(address.trim() ? { address: address.trim() } : {}),
        deliverAt,
        ...(card.trim() ? { cardMessage: card.trim() } : {}),
      }),
    title: (q) => `پیش‌پرداخت (حداقل ${groupedAmount(q.minPrepay)} ریال)`,
    success: (answer) => `سفارش ${toPersianDigits((answer as { number?: unknown } | null)?.number ?? "")} ثبت شد`,
    closeOnFailure: true,
    onSold: onClose,
  });
  const quotable = person !== null && (quoteBody.stems.length > 0 || (arrangeFee ?? 0n) !== 0n);
  const ready = sale.quote !== null && recipient.trim().length >= 2 && day !== null && deliverAt !== null;

  return (
    <>
      <FormDialog
        open={!sale.settling}
        wide
        onClose={onClose}
        title="سفارش گل"
        submitLabel="پیش‌پرداخت و ثبت"
        submitDisabled={!ready}
        missing={[recipient.trim() === "" && "گیرنده", day === null && "روز تحویل"]}
        submitDisabledReason={
          sale.quote === null
            ? quotable
              ? "ابتدا «محاسبه مبلغ» را بزنید"
              : "سفارش‌دهنده و گل‌ها را کامل کنید"
            : recipient.trim().length === 1
              ? { text: "«گیرنده» دست‌کم دو حرف است", field: "گیرنده" }
              : deliverAt === null
                ? { text: "«ساعت» را اصلاح کنید", field: "ساعت" }
                : undefined
        }
        onSubmit={() => {
          sale.settle();
          return false;
        }}
        secondaryActions={[{ label: "محاسبه مبلغ", disabled: !quotable, loading: sale.quoting, onClick: () => void sale.ask() }]}
        form={form}
        columns={2}
        fields={[
          personField<typeof form.values>("person", { label: "سفارش‌دهنده" }),
          { kind: "select", name: "type", label: "نوع", options: FLOWER_ORDER_TYPES },
          { kind: "text", name: "recipient", label: "گیرنده" },
          {
            kind: "custom",
            key: "phone",
            render: ({ set }) => (
              <Field label="تلفن گیرنده">
                <Input kind="phone" value={phone} onChange={(e) => set("phone", e.target.value)} />
              </Field>
            ),
          },
          { kind: "date", name: "day", label: "روز تحویل" },
          {
            kind: "custom",
            key: "hour",
            render: ({ set }) => (
              <Field label="ساعت">
                <TimeInput aria-label="ساعت" value={hour} onValueChange={(h) => set("hour", h)} />
              </Field>
            ),
          },
          { kind: "text", name: "address", label: "نشانی" },
          { kind: "textarea", name: "card", label: "متن کارت", rows: 2 },
        ]}
      >
        <StemRows rows={rows} />
        <div className="mt-3 grid gap-3 md:grid-cols-2">
          <Field label="دستمزد چیدمان">
            <MoneyInput value={arrangeFee} onValueChange={setArrangeFee} />
          </Field>
          <Field label="هزینه ارسال">
            <MoneyInput value={deliveryFee} onValueChange={setDeliveryFee} />
          </Field>
        </div>
        {sale.quote && (
          <p className="mt-3 rounded-lg bg-gray-50 p-3 text-sm font-medium dark:bg-gray-800" data-testid="flower-quote">
            {"مبلغ کل "}
            <Money value={sale.quote.total} />
            {"، حداقل پیش‌پرداخت "}
            <Money value={sale.quote.minPrepay} />
          </p>
        )}
      </FormDialog>
      {sale.dialog}
    </>
  );
}
