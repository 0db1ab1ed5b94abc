"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { CodeInput, Field, FormDialog, Input, MoneyInput, NumberInput, Textarea, useToast } from "@/frame/ui";
import { readTypedNumber, toPersianDigits } from "@/framework/value";
import { PersonPicker, type Person } from "@/shared/lookups";
import type { EntityId } from "@/shared/vocabulary";
import { JOB_WRITE_KEYS, type JobSettings } from "./model";

interface IntakeForm {
  person: Person | null;
  subject: string;
  subjectKey: string;
  km: string;
  problem: string;
  technician: Person | null;
  estimate: bigint | null;
}

const emptyIntake = (): IntakeForm => ({
  person: null,
  subject: "",
  subjectKey: "",
  km: "",
  problem: "",
  technician: null,
  estimate: null,
});

export function IntakeDialog({
  open,
  onClose,
  settings,
  onCreated,
}: {
  open: boolean;
  onClose: () => void;
  settings: JobSettings;
  onCreated: (id: EntityId) => void;
}) {
  const qc = useQueryClient();
  const toast = useToast();
  const [form, setForm] = useState<IntakeForm>(emptyIntake);
  const set = <K extends keyof IntakeForm>(key: K, value: IntakeForm[K]) => setForm((f) => ({ ...f, [key]: value }));
  const km = readTypedNumber(form.km);
  const ready = form.person !== null && form.subject.trim().length >= 2 && form.problem.trim().length >= 2 && km.ok;

  const close = () => {
    setForm(emptyIntake());
    onClose();
  };

  const submit = async () => {
    if (!ready || !form.person || !km.ok) return false;
    const key = form.subjectKey.trim();
    const answer = await apiRequest<{ id: EntityId; number: string }>("/x/jobs", {
      method: "POST",
      body: {
        personId: form.person.id,
        subject: form.subject.trim(),
        ...(key ? { subjectKey: key } : {}),
        km: km.value === null ? null : Number(km.value),
        problem: form.problem.trim(),
        technicianId: form.technician?.id ?? null,
        estimate: form.estimate === null ? null : form.estimate.toString(),
      },
    });
    toast(`کارت کار ${toPersianDigits(answer.number)} ثبت شد`, "success");
    setForm(emptyIntake());
    onCreated(answer.id);
    await invalidateAfterWrite(qc, ...JOB_WRITE_KEYS);
  };

  return (
    <FormDialog
      open={open}
      onClose={close}
      title="پذیرش جدید"
      wide
      submitLabel="ثبت پذیرش"
      submitDisabled={!ready}
      missing={[
        form.person === null && "مشتری",
        form.subject.trim() === "" && { label: settings.subjectLabel, field: `شرح ${settings.subjectLabel}` },
        form.problem.trim() === "" && "شرح ایراد / درخواست",
      ]}
      submitDisabledReason={
        form.subject.trim().length === 1
          ? { text: `«${settings.subjectLabel}» دست‌کم دو حرف است`, field: `شرح ${settings.subjectLabel}` }
          : form.problem.trim().length === 1
            ? { text: "«شرح ایراد» دست‌کم دو حرف است", field: "شرح ایراد" }
            : !km.ok
              ? { text: "«کیلومتر» را اصلاح کنید", field: "کیلومتر" }
              : undefined
      }
      successMessage={null}
      onSubmit={submit}
    >
      <div className="grid grid-cols-1 gap-3 md:grid-cols-2">
        <Field label="مشتری">
          <PersonPicker label="مشتری پذیرش" value={form.person} onChange={(p) => set("person", p)} />
        </Field>
        <Field label={settings.subjectLabel}>
          <Input
            aria-label={`شرح ${settings.subjectLabel}`}
            placeholder="مثلاً پژو ۴۰۵ نقره‌ای"
            value={form.subject}
            onChange={(e) => set("subject", e.target.value)}
          />
        </Field>
        {settings.plate ? (
          <Field label="پلاک">
            <Input
              aria-label="پلاک"
              placeholder="۱۲ ب ۳۴۵ ایران ۶۷"
              value={form.subjectKey}
              onChange={(e) => set("subjectKey", e.target.value)}
            />
          </Field>
        ) : (
          <Field label="شناسه/سریال">
            <CodeInput aria-label="پلاک" value={form.subjectKey} onChange={(e) => set("subjectKey", e.target.value)} />
          </Field>
        )}
        <Field label="کیلومتر">
          <NumberInput aria-label="کیلومتر" text={form.km} onTextChange={(text) => set("km", text)} />
        </Field>
        <Field label="شرح ایراد / درخواست" className="md:col-span-2">
          <Textarea aria-label="شرح ایراد" rows={2} value={form.problem} onChange={(e) => set("problem", e.target.value)} />
        </Field>
        <Field label="تکنسین مسئول">
          <PersonPicker label="تکنسین مسئول" value={form.technician} onChange={(p) => set("technician", p)} />
        </Field>
        <Field label="برآورد هزینه">
          <MoneyInput aria-label="برآورد هزینه" value={form.estimate} onValueChange={(v) => set("estimate", v)} />
        </Field>
      </div>
    </FormDialog>
  );
}
