"use client";

import { useState } from "react";
import { apiRequest } from "@/frame/api";
import { CodeInput, Field, FormDialog, Input, MoneyInput, Textarea, useToast } from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { PersonPicker, type Person } from "@/shared/lookups";
import { asksCost, serviceStatusText, type RepairTicket } from "./model";

export function IntakeDialog({ serial, onClose, onSaved }: { serial: string; onClose: () => void; onSaved: () => Promise<void> }) {
  const toast = useToast();
  const [serialNo, setSerialNo] = useState(serial);
  const [person, setPerson] = useState<Person | null>(null);
  const [problem, setProblem] = useState("");
  const [accessories, setAccessories] = useState("");
  const [estimate, setEstimate] = useState<bigint | null>(null);
  const ready = serialNo.trim().length >= 3 && problem.trim().length >= 3;

  const submit = async () => {
    if (!ready) return false;
    const body: Record<string, unknown> = {
      serialNo: serialNo.trim(),
      problem: problem.trim(),
      accessories: accessories.trim(),
      estimate: estimate === null ? null : estimate.toString(),
    };
    if (person) body.personId = person.id;
    const { number } = await apiRequest<{ number: string }>("/x/serial/tickets", { method: "POST", body });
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
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="سریال / IMEI">
          <CodeInput aria-label="سریال پذیرش" value={serialNo} onChange={(e) => setSerialNo(e.target.value)} />
        </Field>
        <Field label="مشتری" hint="خالی = خریدار ثبت‌شده همین سریال">
          <PersonPicker label="مشتری پذیرش" value={person} onChange={setPerson} />
        </Field>
        <Field label="ایراد" className="md:col-span-2">
          <Textarea aria-label="ایراد" rows={2} value={problem} onChange={(e) => setProblem(e.target.value)} />
        </Field>
        <Field label="لوازم همراه">
          <Input value={accessories} onChange={(e) => setAccessories(e.target.value)} />
        </Field>
        <Field label="برآورد هزینه">
          <MoneyInput value={estimate} onValueChange={setEstimate} />
        </Field>
      </div>
    </FormDialog>
  );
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
  const withCost = asksCost(ticket, to);
  const [cost, setCost] = useState<bigint | null>(ticket.cost && /^\d+$/.test(ticket.cost) ? BigInt(ticket.cost) : null);
  const [note, setNote] = useState("");

  const submit = async () => {
    const body: Record<string, unknown> = { to, cost: withCost && cost !== null ? cost.toString() : null };
    if (note.trim()) body.note = note.trim();
    await apiRequest(`/x/serial/tickets/${encodeURIComponent(String(ticket.id))}/status`, { method: "POST", body });
    await onSaved();
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`پرونده ${toPersianDigits(ticket.number)}: ${serviceStatusText(to)}`}
      submitLabel="تأیید"
      onSubmit={submit}
    >
      <div className="grid gap-3">
        {withCost && (
          <Field label="هزینه نهایی" hint="در تحویل، فاکتور خدمت برای مشتری صادر می‌شود">
            <MoneyInput aria-label="هزینه نهایی" value={cost} onValueChange={setCost} />
          </Field>
        )}
        <Field label="توضیح">
          <Input value={note} onChange={(e) => setNote(e.target.value)} />
        </Field>
      </div>
    </FormDialog>
  );
}
