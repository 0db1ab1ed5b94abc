"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { Field, FormDialog, Input, NumberInput, useToast } from "@/frame/ui";
import { readTypedNumber, toPersianDigits } from "@/framework/value";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { rialsOrZero } from "@/archetypes/shared/lineKit";
import { PLANT_FLOOR_KEY, PLANT_MRP_KEY } from "./queries";
import {
  type FloorOrder,
  type WorkCenter,
  type MaterialRequirements,
  HOURS_RULE,
  muted,
  floorNumber,
  remainingQty,
} from "./model";

export function useFloorWrite() {
  const qc = useQueryClient();
  return () => invalidateAfterWrite(qc, PLANT_FLOOR_KEY, PLANT_MRP_KEY);
}

export function DeliveryDialog({ order, onClose }: { order: FloorOrder; onClose: () => void }) {
  const written = useFloorWrite();
  const toast = useToast();
  const remaining = remainingQty(order);
  const [goodText, setGoodText] = useState(remaining);
  const [rejectText, setRejectText] = useState("0");
  const [reason, setReason] = useState("");
  const [abnormal, setAbnormal] = useState(false);
  const [final, setFinal] = useState(true);
  const good = readTypedNumber(goodText, "lineQuantity");
  const reject = readTypedNumber(rejectText, "lineQuantity");
  const rejects = reject.ok && reject.value !== null && reject.value > 0n;
  const ready = good.ok && good.value !== null && good.value > 0n && reject.ok && (!rejects || reason.trim() !== "");

  const save = async () => {
    if (!good.ok || !reject.ok) return false;
    const answer = await apiRequest<{ loss?: string }>(`/tolid/orders/${order.id}/deliver`, {
      method: "POST",
      body: {
        good: good.text,
        reject: rejects ? reject.text : "0",
        ...(rejects && reason.trim() ? { reason: reason.trim() } : {}),
        abnormal: rejects && abnormal,
        final,
      },
    });
    await written();
    toast(rialsOrZero(answer?.loss) !== 0n ? "تحویل ثبت شد و ضایعات غیرعادی به هزینه رفت" : "تحویل ثبت شد", "success");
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
    >
      <div className="grid gap-3">
        <Field label={`سالم (باقی‌مانده ${floorNumber(remaining)})`}>
          <NumberInput dir="ltr" rule="lineQuantity" text={goodText} onTextChange={setGoodText} />
        </Field>
        <Field label="مردودی">
          <NumberInput dir="ltr" rule="lineQuantity" text={rejectText} onTextChange={setRejectText} />
        </Field>
        {rejects && (
          <>
            <Field label="علت مردودی">
              <Input value={reason} onChange={(e) => setReason(e.target.value)} />
            </Field>
            <label className="flex items-center gap-2 text-sm">
              <input type="checkbox" checked={abnormal} onChange={(e) => setAbnormal(e.target.checked)} />
              ضایعات غیرعادی (به هزینه، نه بهای محصول)
            </label>
          </>
        )}
        <label className="flex items-center gap-2 text-sm">
          <input type="checkbox" checked={final} onChange={(e) => setFinal(e.target.checked)} />
          تحویل نهایی (بستن سفارش)
        </label>
      </div>
    </FormDialog>
  );
}

export function CenterDialog({ onClose }: { onClose: () => void }) {
  const written = useFloorWrite();
  const [name, setName] = useState("");
  const [hoursText, setHoursText] = useState("8");
  const hours = readTypedNumber(hoursText, HOURS_RULE);
  const ready = name.trim() !== "" && hours.ok && hours.value !== null && hours.value > 0n;

  const save = async () => {
    if (!hours.ok) return false;
    await apiRequest("/tolid/centers", { method: "POST", body: { name: name.trim(), hoursPerDay: Number(hours.text) } });
    await written();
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
    >
      <div className="grid gap-3">
        <Field label="نام">
          <Input value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        <Field label="ساعت کار در روز">
          <NumberInput dir="ltr" rule={HOURS_RULE} text={hoursText} onTextChange={setHoursText} />
        </Field>
      </div>
    </FormDialog>
  );
}

export function RouteDialog({ centers, onClose }: { centers: readonly WorkCenter[]; onClose: () => void }) {
  const written = useFloorWrite();
  const [item, setItem] = useState<Item | null>(null);
  const [minutes, setMinutes] = useState<Record<string, string>>({});
  const read = centers.map((c) => ({ center: c, reading: readTypedNumber(minutes[c.id] ?? "", "lineQuantity") }));
  const refused = read.some((r) => !r.reading.ok);
  const steps = read.flatMap(({ center, reading }) =>
    reading.ok && reading.value !== null && reading.value > 0n ? [{ workCenterId: center.id, minutesPerUnit: Number(reading.text) }] : [],
  );
  // Saving replaces the item's whole route, so an empty route is never sent.
  const ready = item !== null && steps.length > 0 && !refused;

  const save = async () => {
    if (!item) return false;
    await apiRequest(`/tolid/routes/${item.id}`, { method: "PUT", body: { steps } });
    await written();
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="مسیر تولید کالا"
      submitDisabled={!ready}
      missing={[item === null && "کالا"]}
      submitDisabledReason={refused ? "دقیقه‌های مراحل را اصلاح کنید" : steps.length === 0 ? "دقیقه دست‌کم یک ایستگاه را وارد کنید" : undefined}
      successMessage="مسیر تولید ذخیره شد"
      onSubmit={save}
    >
      <div className="grid gap-3">
        <Field label="کالا">
          <ItemPicker label="کالا" value={item} onChange={setItem} />
        </Field>
        <p className={`text-sm ${muted}`}>
          ایستگاه‌هایی که دقیقه‌ای برایشان وارد شود، به همین ترتیب جای کل مسیر فعلی کالا را می‌گیرند.
        </p>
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
  const written = useFloorWrite();
  const toast = useToast();
  const [supplier, setSupplier] = useState<Person | null>(null);

  const save = async () => {
    if (!supplier) return false;
    const answer = await apiRequest<{ number?: unknown }>("/tolid/mrp/purchase-order", {
      method: "POST",
      body: {
        supplierId: supplier.id,
        lines: rows.map((r) => ({ itemId: r.itemId, qty: String(r.shortage), unitPrice: r.lastPrice ?? "0" })),
      },
    });
    await written();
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
    >
      <div className="grid gap-3">
        <Field label="تأمین‌کننده">
          <PersonPicker label="تأمین‌کننده" role="supplier" value={supplier} onChange={setSupplier} />
        </Field>
        <ul className="space-y-1 text-sm">
          {rows.map((r) => (
            <li key={r.itemId}>{`${r.item}: ${floorNumber(r.shortage)}`}</li>
          ))}
        </ul>
      </div>
    </FormDialog>
  );
}
