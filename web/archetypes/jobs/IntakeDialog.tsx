"use client";

import { useQueryClient } from "@tanstack/react-query";
import { CodeInput, Field, FormDialog, Input, Textarea, useFormState, useToast, type FormField } from "@/frame/ui";
import { readTypedNumber, toPersianDigits } from "@/framework/value";
import { PersonPicker, personField, type Person } from "@/shared/lookups";
import type { EntityId } from "@/shared/vocabulary";
import type { JobSettings } from "./model";
import { openJob } from "./queries";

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

/** The intake's fields; the thing brought in is named by the business (a car and its plate, a device and its serial). */
function intakeFields(settings: JobSettings): FormField<IntakeForm>[] {
  return [
    {
      kind: "custom",
      key: "person",
      render: ({ values, set }) => (
        <Field label="مشتری">
          <PersonPicker label="مشتری پذیرش" value={values.person} onChange={(p) => set("person", p)} />
        </Field>
      ),
    },
    {
      kind: "custom",
      key: "subject",
      render: ({ values, set }) => (
        <Field label={settings.subjectLabel}>
          <Input
            aria-label={`شرح ${settings.subjectLabel}`}
            placeholder="مثلاً پژو ۴۰۵ نقره‌ای"
            value={values.subject}
            onChange={(e) => set("subject", e.target.value)}
          />
        </Field>
      ),
    },
    settings.plate
      ? { kind: "text", name: "subjectKey", label: "پلاک", placeholder: "۱۲ ب ۳۴۵ ایران ۶۷" }
      : {
          kind: "custom",
          key: "subjectKey",
          render: ({ values, set }) => (
            <Field label="شناسه/سریال">
              <CodeInput aria-label="پلاک" value={values.subjectKey} onChange={(e) => set("subjectKey", e.target.value)} />
            </Field>
          ),
        },
    { kind: "number", name: "km", label: "کیلومتر", rule: "count" },
    {
      kind: "custom",
      key: "problem",
      render: ({ values, set }) => (
        <Field label="شرح ایراد / درخواست" className="sm:col-span-2">
          <Textarea aria-label="شرح ایراد" rows={2} value={values.problem} onChange={(e) => set("problem", e.target.value)} />
        </Field>
      ),
    },
    personField<IntakeForm>("technician", { label: "تکنسین مسئول" }),
    { kind: "money", name: "estimate", label: "برآورد هزینه" },
  ];
}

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
  const state = useFormState<IntakeForm>(emptyIntake);
  const form = state.values;
  const km = readTypedNumber(form.km);
  const ready = form.person !== null && form.subject.trim().length >= 2 && form.problem.trim().length >= 2 && km.ok;

  const close = () => {
    state.reset(emptyIntake());
    onClose();
  };

  const submit = async () => {
    if (!ready || !form.person || !km.ok) return false;
    const key = form.subjectKey.trim();
    const answer = await openJob(qc, {
      personId: form.person.id,
      subject: form.subject.trim(),
      ...(key ? { subjectKey: key } : {}),
      km: km.value === null ? null : Number(km.value),
      problem: form.problem.trim(),
      technicianId: form.technician?.id ?? null,
      estimate: form.estimate === null ? null : form.estimate.toString(),
    });
    toast(`کارت کار ${toPersianDigits(answer.number)} ثبت شد`, "success");
    state.reset(emptyIntake());
    onCreated(answer.id);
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
      form={state}
      columns={2}
      fields={intakeFields(settings)}
    />
  );
}
