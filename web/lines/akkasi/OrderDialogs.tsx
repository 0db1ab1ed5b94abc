"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import {
  DateInput,
  Field,
  FormDialog,
  Input,
  MoneyInput,
  NumberInput,
  TimeInput,
  localTimeTimestamp,
  todayIso,
  useToast,
} from "@/frame/ui";
import { SettleFormDialog } from "@/shared/settlement";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { readTypedNumber, toPersianDigits, type IsoDate } from "@/framework/value";
import { orderPath, WRITES, type StudioOrder } from "./queries";

export function SelectDialog({ order, onClose }: { order: StudioOrder; onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const [frames, setFrames] = useState("");
  const submit = async () => {
    const answer = await apiRequest<{ frames: number; extra: number }>(orderPath(order.id, "select"), {
      method: "POST",
      body: { frames },
    });
    const extra = Number(answer?.extra ?? 0);
    toast(
      `${toPersianDigits(answer?.frames ?? 0)} عکس انتخاب شد` + (extra > 0 ? ` — ${toPersianDigits(extra)} چاپ اضافه` : ""),
      "success",
    );
    await invalidateAfterWrite(qc, ...WRITES);
  };
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`انتخاب عکس — ${order.customer}`}
      submitLabel="ثبت انتخاب"
      submitDisabled={frames.trim() === ""}
      submitDisabledReason={{ text: "شماره فریم‌ها را بنویسید", field: `شماره فریم‌ها (سهمیه پکیج ${toPersianDigits(order.includedPrints)} عکس) — مثلاً ۱-۱۵، ۲۲، ۲۵-۳۶` }}
      onSubmit={submit}
      successMessage={null}
    >
      <Field label={`شماره فریم‌ها (سهمیه پکیج ${toPersianDigits(order.includedPrints)} عکس) — مثلاً ۱-۱۵، ۲۲، ۲۵-۳۶`}>
        <Input data-autofocus value={frames} onChange={(e) => setFrames(e.target.value)} />
      </Field>
    </FormDialog>
  );
}

export function ReadyDialog({ order, onClose }: { order: StudioOrder; onClose: () => void }) {
  const qc = useQueryClient();
  const [link, setLink] = useState(order.fileLink ?? "");
  const submit = async () => {
    await apiRequest(orderPath(order.id, "advance"), { method: "POST", body: { to: "ready", fileLink: link.trim() } });
    await invalidateAfterWrite(qc, ...WRITES);
  };
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`آماده تحویل — ${order.customer}`}
      submitLabel="ثبت و پیامک"
      submitDisabled={link.trim() === ""}
      missing={[link.trim() === "" && "لینک یا روش تحویل فایل‌ها"]}
      onSubmit={submit}
      successMessage="آماده تحویل"
    >
      <Field label="لینک یا روش تحویل فایل‌ها">
        <Input
          data-autofocus
          dir="ltr"
          placeholder="https://… یا فلش حضوری"
          value={link}
          onChange={(e) => setLink(e.target.value)}
        />
      </Field>
    </FormDialog>
  );
}

export function BookingDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const [person, setPerson] = useState<Person | null>(null);
  const [item, setItem] = useState<Item | null>(null);
  const [day, setDay] = useState<IsoDate | null>(() => todayIso());
  const [time, setTime] = useState("10:00");
  const [prints, setPrints] = useState("20");
  const [printPrice, setPrintPrice] = useState<bigint | null>(900000n);
  const [album, setAlbum] = useState(false);
  const [albumPrice, setAlbumPrice] = useState<bigint | null>(18000000n);
  const [deposit, setDeposit] = useState<bigint | null>(null);

  const printsRead = readTypedNumber(prints, "count");
  const shootAt = localTimeTimestamp(day, time);
  const ready = person !== null && item !== null && shootAt !== null && printsRead.ok;
  const body = {
    personId: person?.id ?? "",
    packageItemId: item?.id ?? "",
    includedPrints: printsRead.ok && printsRead.value !== null ? Number(printsRead.text) : 0,
    printPrice: (printPrice ?? 0n).toString(),
    albumPrice: album ? (albumPrice ?? 0n).toString() : "0",
    album,
    shootAt,
  };
  const booked = (answer: unknown) => `رزرو ${toPersianDigits((answer as { number?: unknown } | null)?.number ?? "")} ثبت شد`;

  const withDeposit = deposit !== null && deposit > 0n;
  // No deposit: nothing to settle, the booking is posted as it stands.
  const postNow = async () => {
    const answer = await apiRequest("/akkasi/orders", { method: "POST", body });
    await invalidateAfterWrite(qc, ...WRITES);
    return answer;
  };

  return (
    <SettleFormDialog
      title="رزرو عکاسی"
      submitLabel={withDeposit ? "دریافت بیعانه و ثبت" : "ثبت"}
      submitDisabled={!ready}
      missing={[person === null && "مشتری", item === null && "پکیج", day === null && "روز عکاسی"]}
      submitDisabledReason={
        day !== null && shootAt === null
          ? { text: "«ساعت» را اصلاح کنید", field: "ساعت" }
          : !printsRead.ok
            ? { text: "«چاپ شامل پکیج» را اصلاح کنید", field: "چاپ شامل پکیج" }
            : undefined
      }
      wide
      onClose={onClose}
      direct={withDeposit ? null : postNow}
      successMessage={booked}
      settle={{
        title: "بیعانه آتلیه",
        total: deposit ?? 0n,
        allowCredit: false,
        path: "/akkasi/orders",
        body,
        member: "deposit",
        success: booked,
        invalidate: WRITES,
      }}
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="مشتری">
          <PersonPicker label="مشتری" value={person} onChange={setPerson} />
        </Field>
        <Field label="پکیج">
          <ItemPicker label="پکیج" kind="service" value={item} onChange={setItem} />
        </Field>
        <Field label="روز عکاسی">
          <DateInput value={day} onValueChange={setDay} />
        </Field>
        <Field label="ساعت">
          <TimeInput aria-label="ساعت" value={time} onValueChange={setTime} />
        </Field>
        <Field label="چاپ شامل پکیج">
          <NumberInput aria-label="چاپ شامل پکیج" rule="count" text={prints} onTextChange={(t) => setPrints(t)} />
        </Field>
        <Field label="قیمت هر چاپ اضافه">
          <MoneyInput value={printPrice} onValueChange={setPrintPrice} />
        </Field>
        <label className="flex items-center gap-2 text-sm">
          <input type="checkbox" checked={album} onChange={(e) => setAlbum(e.target.checked)} /> آلبوم
        </label>
        {album && (
          <Field label="قیمت آلبوم">
            <MoneyInput value={albumPrice} onValueChange={setAlbumPrice} />
          </Field>
        )}
        <Field label="بیعانه">
          <MoneyInput value={deposit} onValueChange={setDeposit} />
        </Field>
      </div>
    </SettleFormDialog>
  );
}
