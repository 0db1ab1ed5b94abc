"use client";

import { useQueryClient } from "@tanstack/react-query";
import {
  Field,
  FormDialog,
  Input,
  NumberInput,
  TimeInput,
  localTimeTimestamp,
  todayIso,
  useFormState,
  useToast,
} from "@/frame/ui";
import { SettleFormDialog } from "@/shared/settlement";
import { itemField, personField, type Item, type Person } from "@/shared/lookups";
import { readTypedNumber, toPersianDigits, type IsoDate } from "@/framework/value";
import { bookOrder, markOrderReady, selectFrames, type BookingBody, type StudioOrder, bookingSettlement } from "./queries";

export function SelectDialog({ order, onClose }: { order: StudioOrder; onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const form = useFormState({ frames: "" });
  const frames = form.values.frames;
  const framesLabel = `شماره فریم‌ها (سهمیه پکیج ${toPersianDigits(order.includedPrints)} عکس) — مثلاً ۱-۱۵، ۲۲، ۲۵-۳۶`;
  const submit = async () => {
    const answer = await selectFrames(qc, order.id, frames);
    const extra = Number(answer?.extra ?? 0);
    toast(
      `${toPersianDigits(answer?.frames ?? 0)} عکس انتخاب شد` + (extra > 0 ? ` — ${toPersianDigits(extra)} چاپ اضافه` : ""),
      "success",
    );
  };
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`انتخاب عکس — ${order.customer}`}
      submitLabel="ثبت انتخاب"
      form={form}
      fields={[{ kind: "text", name: "frames", label: framesLabel, autoFocus: true }]}
      submitDisabled={frames.trim() === ""}
      submitDisabledReason={{ text: "شماره فریم‌ها را بنویسید", field: framesLabel }}
      onSubmit={submit}
      successMessage={null}
    />
  );
}

export function ReadyDialog({ order, onClose }: { order: StudioOrder; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState(() => ({ link: order.fileLink ?? "" }));
  const link = form.values.link;
  const submit = async () => {
    await markOrderReady(qc, order.id, link.trim());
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
      form={form}
      fields={[
        {
          // A link or a few words ("فلش حضوری"), typed left to right in the text face.
          kind: "custom",
          key: "link",
          render: ({ values, set }) => (
            <Field label="لینک یا روش تحویل فایل‌ها">
              <Input data-autofocus dir="ltr" placeholder="https://… یا فلش حضوری" value={values.link} onChange={(e) => set("link", e.target.value)} />
            </Field>
          ),
        },
      ]}
    />
  );
}

interface ShootForm {
  person: Person | null;
  item: Item | null;
  day: IsoDate | null;
  time: string;
  prints: string;
  printPrice: bigint | null;
  album: boolean;
  albumPrice: bigint | null;
  deposit: bigint | null;
}

export function BookingDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState<ShootForm>(() => ({
    person: null,
    item: null,
    day: todayIso(),
    time: "10:00",
    prints: "20",
    printPrice: 900000n,
    album: false,
    albumPrice: 18000000n,
    deposit: null,
  }));
  const { person, item, day, time, prints, printPrice, album, albumPrice, deposit } = form.values;

  const printsRead = readTypedNumber(prints, "count");
  const shootAt = localTimeTimestamp(day, time);
  const ready = person !== null && item !== null && shootAt !== null && printsRead.ok;
  const body: BookingBody = {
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
    return bookOrder(qc, body);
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
        write: bookingSettlement(body),
        success: booked,
      }}
      form={form}
      columns={2}
      fields={[
        personField<ShootForm>("person", { label: "مشتری" }),
        itemField<ShootForm>("item", { label: "پکیج", kind: "service" }),
        { kind: "date", name: "day", label: "روز عکاسی" },
        {
          kind: "custom",
          key: "time",
          render: ({ values, set }) => (
            <Field label="ساعت">
              <TimeInput aria-label="ساعت" value={values.time} onValueChange={(t) => set("time", t)} />
            </Field>
          ),
        },
        {
          // Named by its label alone: the box draws its refusal inside the label.
          kind: "custom",
          key: "prints",
          render: ({ values, set }) => (
            <Field label="چاپ شامل پکیج">
              <NumberInput aria-label="چاپ شامل پکیج" rule="count" text={values.prints} onTextChange={(t) => set("prints", t)} />
            </Field>
          ),
        },
        { kind: "money", name: "printPrice", label: "قیمت هر چاپ اضافه" },
        { kind: "check", name: "album", label: "آلبوم" },
        { kind: "money", name: "albumPrice", label: "قیمت آلبوم", hidden: !album },
        { kind: "money", name: "deposit", label: "بیعانه" },
      ]}
    />
  );
}
