"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { Field, FormDialog, NumberInput, useFormState, useToast } from "@/frame/ui";
import { readTypedNumber, toPersianDigits, serviceRialOrZero } from "@/framework/value";
import { itemField, personField, type Item, type Person } from "@/shared/lookups";
import { addWorkCenter, deliverProductionOrder, orderShortages, saveItemRoute } from "./queries";
import {
  type FloorOrder,
  type WorkCenter,
  type MaterialRequirements,
  HOURS_RULE,
  muted,
  floorNumber,
  remainingQty,
} from "./model";

export function DeliveryDialog({ order, onClose }: { order: FloorOrder; onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const remaining = remainingQty(order);
  const form = useFormState({ good: remaining, reject: "0", reason: "", abnormal: false, final: true });
  const { good: goodText, reject: rejectText, reason, abnormal, final } = form.values;
  const good = readTypedNumber(goodText, "lineQuantity");
  const reject = readTypedNumber(rejectText, "lineQuantity");
  const rejects = reject.ok && reject.value !== null && reject.value > 0n;
  const ready = good.ok && good.value !== null && good.value > 0n && reject.ok && (!rejects || reason.trim() !== "");

  const save = async () => {
    if (!good.ok || !reject.ok) return false;
    const answer = await deliverProductionOrder(qc, order.id, {
      good: good.text,
      reject: rejects ? reject.text : "0",
      ...(rejects && reason.trim() ? { reason: reason.trim() } : {}),
      abnormal: rejects && abnormal,
      final,
    });
    toast(serviceRialOrZero(answer?.loss) !== 0n ? "تحویل ثبت شد و ضایعات غیرعادی به هزینه رفت" : "تحویل ثبت شد", "success");
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`تحویل سفارش ${toPersianDigits(order.number)} — ${order.item}`}
      submitLabel="ثبت تحویل"
      submitDisabled={!ready}
      missing={[rejects && reason.trim() === "" && "علت مردودی"]}
      submitDisabledReason={!(good.ok && good.value !== null && good.value > 0n) ? "مقدار سالم باید بیشتر از صفر باشد" : undefined}
      successMessage={null}
      onSubmit={save}
      form={form}
      fields={[
        { kind: "number", name: "good", label: `سالم (باقی‌مانده ${floorNumber(remaining)})`, rule: "lineQuantity" },
        { kind: "number", name: "reject", label: "مردودی", rule: "lineQuantity" },
        { kind: "text", name: "reason", label: "علت مردودی", hidden: !rejects },
        { kind: "check", name: "abnormal", label: "ضایعات غیرعادی (به هزینه، نه بهای محصول)", hidden: !rejects },
        { kind: "check", name: "final", label: "تحویل نهایی (بستن سفارش)" },
      ]}
    />
  );
}

export function CenterDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState({ name: "", hours: "8" });
  const { name, hours: hoursText } = form.values;
  const hours = readTypedNumber(hoursText, HOURS_RULE);
  const ready = name.trim() !== "" && hours.ok && hours.value !== null && hours.value > 0n;

  const save = async () => {
    if (!hours.ok) return false;
    await addWorkCenter(qc, { name: name.trim(), hoursPerDay: Number(hours.text) });
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="ایستگاه کاری"
      submitDisabled={!ready}
      missing={[name.trim() === "" && "نام"]}
      submitDisabledReason={
        !(hours.ok && hours.value !== null && hours.value > 0n)
          ? { text: "«ساعت کار در روز» باید بیشتر از صفر باشد", field: "ساعت کار در روز" }
          : undefined
      }
      successMessage={null}
      onSubmit={save}
      form={form}
      fields={[
        { kind: "text", name: "name", label: "نام" },
        { kind: "number", name: "hours", label: "ساعت کار در روز", rule: HOURS_RULE },
      ]}
    />
  );
}

export function RouteDialog({ centers, onClose }: { centers: readonly WorkCenter[]; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState({ item: null as Item | null });
  const { item } = form.values;
  const [minutes, setMinutes] = useState<Record<string, string>>({});
  const read = centers.map((c) => ({ center: c, reading: readTypedNumber(minutes[c.id] ?? "", "lineQuantity") }));
  const refused = read.some((r) => !r.reading.ok);
  const steps = read.flatMap(({ center, reading }) =>
    reading.ok && reading.value !== null && reading.value > 0n ? [{ workCenterId: center.id, minutesPerUnit: Number(reading.text) }] : [],
  );
  // Saving replaces the item's whole route; with no minutes it clears it, the one way a route is taken off.
  const ready = item !== null && !refused;

  const save = async () => {
    if (!item) return false;
    await saveItemRoute(qc, item.id, { steps });
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="مسیر تولید کالا"
      submitDisabled={!ready}
      missing={[item === null && "کالا"]}
      submitDisabledReason={refused ? "دقیقه‌های مراحل را اصلاح کنید" : undefined}
      successMessage="مسیر تولید ذخیره شد"
      onSubmit={save}
      form={form}
      fields={[itemField<typeof form.values>("item", { label: "کالا" })]}
    >
      <div className="mt-3 grid gap-3">
        <p className={`text-sm ${muted}`}>
          ایستگاه‌هایی که دقیقه‌ای برایشان وارد شود، به همین ترتیب جای کل مسیر فعلی کالا را می‌گیرند.
        </p>
        {item !== null && steps.length === 0 && !refused && (
          <p className="text-sm text-amber-800 dark:text-amber-300">بدون دقیقه برای هیچ ایستگاه، ذخیره مسیر فعلی کالا را پاک می‌کند.</p>
        )}
        {centers.length === 0 ? (
          <p className="text-sm">ایستگاهی تعریف نشده</p>
        ) : (
          read.map(({ center }) => (
            <Field key={center.id} label={center.name}>
              <NumberInput
                dir="ltr"
                rule="lineQuantity"
                placeholder="دقیقه/واحد"
                aria-label={`دقیقه ${center.name}`}
                text={minutes[center.id] ?? ""}
                onTextChange={(text) => setMinutes((m) => ({ ...m, [center.id]: text }))}
              />
            </Field>
          ))
        )}
      </div>
    </FormDialog>
  );
}

export function PurchaseDialog({ rows, onClose }: { rows: MaterialRequirements["rows"]; onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const form = useFormState({ supplier: null as Person | null });
  const { supplier } = form.values;

  const save = async () => {
    if (!supplier) return false;
    const answer = await orderShortages(qc, {
      supplierId: supplier.id,
      lines: rows.map((r) => ({ itemId: r.itemId, qty: String(r.shortage), unitPrice: r.lastPrice ?? "0" })),
    });
    toast(`سفارش خرید ${toPersianDigits(answer?.number ?? "")} ساخته شد`, "success");
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="سفارش خرید از کمبود مواد"
      submitLabel="ساخت سفارش خرید"
      submitDisabled={supplier === null}
      missing={[supplier === null && "تأمین‌کننده"]}
      successMessage={null}
      onSubmit={save}
      form={form}
      fields={[personField<typeof form.values>("supplier", { label: "تأمین‌کننده", role: "supplier" })]}
    >
      <ul className="mt-3 space-y-1 text-sm">
        {rows.map((r) => (
          <li key={r.itemId}>{`${r.item}: ${floorNumber(r.shortage)}`}</li>
        ))}
      </ul>
    </FormDialog>
  );
}
