"use client";

import { useQueryClient } from "@tanstack/react-query";
import { CodeInput, Field, FormDialog, useFormState, useToast } from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { PersonPicker, type Person } from "@/shared/lookups";
import { asksCost, serviceStatusText, type RepairTicket } from "./model";
import { moveRepairTicket, openRepairTicket, type RepairIntakeBody, type RepairMoveBody } from "./queries";

interface IntakeForm {
  serialNo: string;
  person: Person | null;
  problem: string;
  accessories: string;
  estimate: bigint | null;
}

export function IntakeDialog({ serial, onClose, onSaved }: { serial: string; onClose: () => void; onSaved: () => Promise<void> }) {
  const qc = useQueryClient();
  const toast = useToast();
  const form = useFormState<IntakeForm>({ serialNo: serial, person: null, problem: "", accessories: "", estimate: null });
  const { serialNo, person, problem, accessories, estimate } = form.values;
  const ready = serialNo.trim().length >= 3 && problem.trim().length >= 3;

  const submit = async () => {
    if (!ready) return false;
    const body: RepairIntakeBody = {
      serialNo: serialNo.trim(),
      problem: problem.trim(),
      accessories: accessories.trim(),
      estimate: estimate === null ? null : estimate.toString(),
    };
    if (person) body.personId = person.id;
    const { number } = await openRepairTicket(qc, body);
    toast(`پرونده ${toPersianDigits(number)} ثبت شد`, "success");
    await onSaved();
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="پذیرش دستگاه برای تعمیر"
      submitLabel="ثبت پذیرش"
      submitDisabled={!ready}
      missing={[serialNo.trim() === "" && "سریال / IMEI", problem.trim() === "" && "ایراد"]}
      submitDisabledReason={
        serialNo.trim() !== "" && serialNo.trim().length < 3
          ? { text: "«سریال / IMEI» دست‌کم سه نویسه است", field: "سریال پذیرش" }
          : problem.trim() !== "" && problem.trim().length < 3
            ? { text: "«ایراد» دست‌کم سه حرف است", field: "ایراد" }
            : undefined
      }
      successMessage={null}
      onSubmit={submit}
      form={form}
      columns={2}
      fields={[
        {
          kind: "custom",
          key: "serialNo",
          render: ({ values, set }) => (
            <Field label="سریال / IMEI">
              <CodeInput aria-label="سریال پذیرش" value={values.serialNo} onChange={(e) => set("serialNo", e.target.value)} />
            </Field>
          ),
        },
        {
          kind: "custom",
          key: "person",
          render: ({ values, set }) => (
            <Field label="مشتری" hint="خالی = خریدار ثبت‌شده همین سریال">
              <PersonPicker label="مشتری پذیرش" value={values.person} onChange={(p) => set("person", p)} />
            </Field>
          ),
        },
        { kind: "textarea", name: "problem", label: "ایراد", rows: 2, className: "sm:col-span-2" },
        { kind: "text", name: "accessories", label: "لوازم همراه" },
        { kind: "money", name: "estimate", label: "برآورد هزینه" },
      ]}
    />
  );
}

interface MoveForm {
  cost: bigint | null;
  note: string;
}

export function MoveDialog({
  ticket,
  to,
  onClose,
  onSaved,
}: {
  ticket: RepairTicket;
  to: string;
  onClose: () => void;
  onSaved: () => Promise<void>;
}) {
  const qc = useQueryClient();
  const withCost = asksCost(ticket, to);
  const form = useFormState<MoveForm>({ cost: ticket.cost && /^\d+$/.test(ticket.cost) ? BigInt(ticket.cost) : null, note: "" });

  const submit = async ({ cost, note }: MoveForm) => {
    const body: RepairMoveBody = { to, cost: withCost && cost !== null ? cost.toString() : null };
    if (note.trim()) body.note = note.trim();
    await moveRepairTicket(qc, ticket.id, body);
    await onSaved();
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`پرونده ${toPersianDigits(ticket.number)}: ${serviceStatusText(to)}`}
      submitLabel="تأیید"
      onSubmit={submit}
      form={form}
      fields={[
        { kind: "money", name: "cost", label: "هزینه نهایی", hint: "در تحویل، فاکتور خدمت برای مشتری صادر می‌شود", hidden: !withCost },
        { kind: "text", name: "note", label: "توضیح" },
      ]}
    />
  );
}
