"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import {
  Code,
  CodeInput,
  DateInput,
  Field,
  FormDialog,
  Input,
  MoneyInput,
  localNoonTimestamp,
  useBusyAction,
  useToast,
} from "@/frame/ui";
import { SettleFormDialog } from "@/shared/settlement";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { toPersianDigits, type IsoDate } from "@/framework/value";
import { WRITE_KEYS } from "./queries";
import { type ServicedDevice, intervalMonths, longDate, muted } from "./model";

export function RegisterDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const [item, setItem] = useState<Item | null>(null);
  const [serial, setSerial] = useState("");
  const [owner, setOwner] = useState<Person | null>(null);
  const [interval, setIntervalText] = useState("6");
  const [last, setLast] = useState<IsoDate | null>(null);
  const ready = item !== null && serial.trim().length >= 3;

  const save = async () => {
    if (!ready) return false;
    await apiRequest("/tajhizat-pezeshki/devices", {
      method: "POST",
      body: {
        itemId: item.id,
        serialNo: serial,
        personId: owner?.id ?? null,
        intervalMonths: intervalMonths(interval),
        lastServiceAt: last ? localNoonTimestamp(last) : null,
      },
    });
    await invalidateAfterWrite(qc, ...WRITE_KEYS);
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
    >
      <Field label="دستگاه">
        <ItemPicker label="دستگاه" kind="goods" value={item} onChange={setItem} />
      </Field>
      <Field label="سریال">
        <CodeInput value={serial} onChange={(e) => setSerial(e.target.value)} />
      </Field>
      <Field label="مالک (خالی = ناوگان اجاره)">
        <PersonPicker label="مالک (خالی = ناوگان اجاره)" value={owner} onChange={setOwner} />
      </Field>
      <Field label="فاصله سرویس (ماه)">
        <Input inputMode="numeric" value={interval} onChange={(e) => setIntervalText(e.target.value)} />
      </Field>
      <Field label="آخرین سرویس">
        <DateInput value={last} onValueChange={setLast} />
      </Field>
    </FormDialog>
  );
}

export function ServiceDialog({ device, onClose }: { device: ServicedDevice; onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [technician, setTechnician] = useState("");
  const [notes, setNotes] = useState("");
  const [charge, setCharge] = useState<bigint | null>(null);
  // A fleet device is never charged.
  const charged = device.owner !== null ? (charge ?? 0n) : 0n;
  const body = {
    ...(technician.trim() ? { technician: technician.trim() } : {}),
    ...(notes.trim() ? { notes: notes.trim() } : {}),
    charge: charged.toString(),
  };
  const path = `/tajhizat-pezeshki/devices/${device.id}/visits`;
  const notice = (answer: unknown) => {
    const invoice = (answer as { invoice?: { number?: unknown } | null } | null)?.invoice;
    return invoice?.number != null ? `سرویس ثبت شد — فاکتور ${toPersianDigits(invoice.number)}` : "سرویس ثبت شد";
  };

  // Nothing to charge: the visit is posted at once, without payments.
  const postAtOnce = () => {
    if (charged !== 0n) return false;
    void run("save", async () => {
      const answer = await apiRequest(path, { method: "POST", body });
      toast(notice(answer), "success");
      await invalidateAfterWrite(qc, ...WRITE_KEYS);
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
        path,
        body,
        member: "payments",
        success: notice,
        invalidate: WRITE_KEYS,
      }}
    >
      <Field label="تکنسین">
        <Input value={technician} onChange={(e) => setTechnician(e.target.value)} />
      </Field>
      <Field label="شرح">
        <Input value={notes} onChange={(e) => setNotes(e.target.value)} />
      </Field>
      {device.owner !== null && (
        <Field label="هزینه سرویس (مشتری)">
          <MoneyInput value={charge} onValueChange={setCharge} />
        </Field>
      )}
      {device.visits.length > 0 && (
        <p className={muted}>{"سرویس‌های قبلی: " + device.visits.map((v) => longDate(v.at)).join("، ")}</p>
      )}
    </SettleFormDialog>
  );
}
