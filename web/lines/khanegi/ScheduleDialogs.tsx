"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { Badge, Field, FormDialog, useFormState, useToast } from "@/frame/ui";
import { serviceRialOrZero } from "@/framework/value";
import { SettleAndPost, sendKeyed, useMoneySubmission } from "@/shared/settlement";
import { type Item, itemField, type Person, PersonPicker } from "@/shared/lookups";
import { VISIT_KINDS, type HomeVisit, type ScheduleChoice, type VisitStatus } from "./model";
import { bookVisit, closeVisitRequest, closeVisitSettlement, rescheduleVisit, visitsWritten } from "./queries";
import { ScheduleEditor, tomorrow } from "./ScheduleEditor";


export function ServiceDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const form = useFormState({ person: null as Person | null, serial: "", item: null as Item | null, note: "" });
  const { person, serial, item, note } = form.values;
  const [when, setWhen] = useState<ScheduleChoice>(() => ({ scheduledOn: tomorrow(), slot: "morning", technician: "" }));

  const submit = async () => {
    if (!person || !when.scheduledOn) return false;
    const answer = await bookVisit({
      kind: "service",
      personId: person.id,
      itemId: item?.id ?? null,
      serialNo: serial.trim(),
      scheduledOn: when.scheduledOn,
      slot: when.slot,
      technician: when.technician.trim(),
      note: note.trim(),
    });
    toast(answer?.underWarranty ? "نوبت سرویس ثبت شد (در گارانتی، بدون اجرت)" : "نوبت سرویس ثبت شد", "success");
    await visitsWritten(qc);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="نوبت سرویس و تعمیر در منزل"
      wide
      submitLabel="ثبت نوبت"
      submitDisabled={!person || !when.scheduledOn}
      missing={[!person && "مشتری", !when.scheduledOn && `روز ${VISIT_KINDS.service}`]}
      onSubmit={submit}
      successMessage={null}
      form={form}
      fields={[
        {
          // The customers listed with their mobile beside the name.
          kind: "custom",
          key: "person",
          render: ({ set }) => (
            <Field label="مشتری">
              <PersonPicker label="مشتری" value={person} onChange={(p) => set("person", p)} placeholder="جستجوی مشتری…" hint={(p) => p.mobile ?? ""} />
            </Field>
          ),
        },
        { kind: "code", name: "serial", label: "سریال دستگاه (برای بررسی گارانتی)" },
        itemField<typeof form.values>("item", { label: "دستگاه (اگر سریال ندارد)", placeholder: "جستجوی کالا…" }),
        { kind: "textarea", name: "note", label: "شرح ایراد / درخواست" },
      ]}
    >
      <ScheduleEditor label={VISIT_KINDS.service} value={when} onChange={setWhen} />
    </FormDialog>
  );
}

const CLOSED: Record<Exclude<VisitStatus, "scheduled">, string> = {
  done: "انجام شد",
  failed: "ناموفق ثبت شد؛ زمان جدید بگیرید",
  cancelled: "نوبت لغو شد",
};

export function OutcomeDialog({ visit, onClose }: { visit: HomeVisit; onClose: () => void }) {
  const qc = useQueryClient();
  const submission = useMoneySubmission();
  const form = useFormState(() => ({ result: "", fee: serviceRialOrZero(visit.fee) as bigint | null }));
  const { result, fee } = form.values;
  const [settling, setSettling] = useState(false);
  const due = !visit.underWarranty && (fee ?? 0n) > 0n;
  const body = (status: VisitStatus) => ({
    status,
    result: result.trim(),
    fee: visit.underWarranty ? null : (fee ?? 0n).toString(),
  });
  const doneText = (answer: unknown) =>
    (answer as { feeInvoiceId?: unknown } | null)?.feeInvoiceId ? "انجام شد و فاکتور اجرت صادر شد" : "انجام شد";
  const customer = visit.person?.displayName ?? "—";
  // A service under warranty takes no fee: the box gives way to the note.
  const warrantied = visit.kind !== "delivery" && !!visit.underWarranty;

  const close = (status: Exclude<VisitStatus, "scheduled">) => async () => {
    const answer = await submission.attempt(closeVisitRequest(visit.id, body(status)), sendKeyed);
    await visitsWritten(qc);
    return answer;
  };
  const closed = (status: Exclude<VisitStatus, "scheduled">) => ({
    onSubmit: close(status),
    successMessage: status === "done" ? doneText : CLOSED[status],
  });

  return (
    <>
      <FormDialog
        open={!settling}
        onClose={onClose}
        title={`نتیجه ${VISIT_KINDS[visit.kind] ?? visit.kind} — ${customer}`}
        submitLabel={due ? "انجام شد و دریافت اجرت" : "انجام شد"}
        onSubmit={
          due
            ? () => {
                setSettling(true);
                return false;
              }
            : close("done")
        }
        successMessage={doneText}
        secondaryActions={[
          { label: "لغو نوبت", variant: "ghost", ...closed("cancelled") },
          { label: "ناموفق", ...closed("failed") },
          due && { label: "انجام شد (اجرت نسیه)", ...closed("done") },
        ]}
        form={form}
        fields={[
          { kind: "text", name: "result", label: "شرح کار انجام‌شده / علت", autoFocus: true },
          {
            kind: "custom",
            key: "warranty",
            hidden: !warrantied,
            render: () => <Badge tone="green">دستگاه در گارانتی است؛ اجرت دریافت نمی‌شود</Badge>,
          },
          { kind: "money", name: "fee", label: visit.kind === "delivery" ? "هزینه ارسال (اختیاری)" : "اجرت", hidden: warrantied },
        ]}
      />
      {settling && (
        <SettleAndPost
          open
          onClose={() => setSettling(false)}
          total={fee ?? 0n}
          allowCredit
          title="دریافت اجرت"
          write={closeVisitSettlement(visit.id, body("done"))}
          success={doneText}
          onDone={onClose}
        />
      )}
    </>
  );
}

export function MoveDialog({ visit, onClose }: { visit: HomeVisit; onClose: () => void }) {
  const qc = useQueryClient();
  const [when, setWhen] = useState<ScheduleChoice>({ scheduledOn: visit.scheduledOn, slot: visit.slot, technician: visit.technician });
  const submit = async () => {
    await rescheduleVisit(qc, visit.id, { scheduledOn: when.scheduledOn, slot: when.slot, technician: when.technician.trim() });
  };
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`تغییر زمان ${VISIT_KINDS[visit.kind] ?? visit.kind} — ${visit.person?.displayName ?? "—"}`}
      wide
      submitLabel="ثبت زمان جدید"
      submitDisabled={!when.scheduledOn}
      missing={[!when.scheduledOn && "روز جدید"]}
      onSubmit={submit}
      successMessage="زمان جدید ثبت و پیامک شد"
    >
      <ScheduleEditor label="جدید" value={when} onChange={setWhen} />
    </FormDialog>
  );
}
