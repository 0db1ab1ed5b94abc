"use client";

import { useQueryClient } from "@tanstack/react-query";
import {
  Code,
  FormDialog,
  localNoonTimestamp,
  useFormState,
  useBusyAction,
  useToast,
} from "@/frame/ui";
import { SettleFormDialog } from "@/shared/settlement";
import { itemField, personField, type Item, type Person } from "@/shared/lookups";
import { toPersianDigits, type IsoDate } from "@/framework/value";
import { recordFreeServiceVisit, registerDevice, type ServiceVisitBody, serviceVisitSettlement } from "./queries";
import { type ServicedDevice, intervalMonths, longDate, muted } from "./model";

export function RegisterDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState({ item: null as Item | null, serial: "", owner: null as Person | null, interval: "6", last: null as IsoDate | null });
  const { item, serial, owner, interval, last } = form.values;
  const months = intervalMonths(interval);
  const ready = item !== null && serial.trim().length >= 3;

  const save = async () => {
    if (!ready || months === undefined) return false;
    await registerDevice(qc, {
      itemId: item.id,
      serialNo: serial,
      personId: owner?.id ?? null,
      intervalMonths: months,
      lastServiceAt: last ? localNoonTimestamp(last) : null,
    });
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="ثبت دستگاه تحت سرویس"
      submitLabel="ثبت"
      submitDisabled={!ready}
      missing={[item === null && "دستگاه", serial.trim() === "" && "سریال"]}
      submitDisabledReason={serial.trim() !== "" && serial.trim().length < 3 ? { text: "«سریال» دست‌کم سه نویسه است", field: "سریال" } : undefined}
      successMessage="دستگاه ثبت شد"
      onSubmit={save}
      form={form}
      fields={[
        itemField<typeof form.values>("item", { label: "دستگاه", kind: "goods" }),
        { kind: "code", name: "serial", label: "سریال" },
        personField<typeof form.values>("owner", { label: "مالک (خالی = ناوگان اجاره)" }),
        { kind: "number", name: "interval", label: "فاصله سرویس (ماه)", rule: "count" },
        { kind: "date", name: "last", label: "آخرین سرویس" },
      ]}
    />
  );
}

export function ServiceDialog({ device, onClose }: { device: ServicedDevice; onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const form = useFormState({ technician: "", notes: "", charge: null as bigint | null });
  const { technician, notes, charge } = form.values;
  // A fleet device is never charged.
  const charged = device.owner !== null ? (charge ?? 0n) : 0n;
  const body: ServiceVisitBody = {
    ...(technician.trim() ? { technician: technician.trim() } : {}),
    ...(notes.trim() ? { notes: notes.trim() } : {}),
    charge: charged.toString(),
  };
  const notice = (answer: unknown) => {
    const invoice = (answer as { invoice?: { number?: unknown } | null } | null)?.invoice;
    return invoice?.number != null ? `سرویس ثبت شد — فاکتور ${toPersianDigits(invoice.number)}` : "سرویس ثبت شد";
  };

  // Nothing to charge: the visit is posted at once, without payments.
  const postAtOnce = () => {
    if (charged !== 0n) return false;
    void run("save", async () => {
      const answer = await recordFreeServiceVisit(qc, device.id, body);
      toast(notice(answer), "success");
      onClose();
    });
    return true;
  };

  return (
    <SettleFormDialog
      title={<>سرویس {device.device} (<Code>{device.serialNo}</Code>)</>}
      submitLabel="ثبت سرویس"
      busy={busy === "save"}
      instead={postAtOnce}
      onClose={onClose}
      settle={{
        title: `هزینه سرویس ${device.device}`,
        total: charged,
        allowCredit: true,
        write: serviceVisitSettlement(device.id, body),
        success: notice,
      }}
      form={form}
      fields={[
        { kind: "text", name: "technician", label: "تکنسین" },
        { kind: "text", name: "notes", label: "شرح" },
        { kind: "money", name: "charge", label: "هزینه سرویس (مشتری)", hidden: device.owner === null },
      ]}
    >
      {device.visits.length > 0 && (
        <p className={muted}>{"سرویس‌های قبلی: " + device.visits.map((v) => longDate(v.at)).join("، ")}</p>
      )}
    </SettleFormDialog>
  );
}
