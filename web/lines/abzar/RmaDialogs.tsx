"use client";

import { useQueryClient } from "@tanstack/react-query";
import { FormDialog, QueryError, useFormState, useToast } from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { personField, useItemsForSelect, type Person } from "@/shared/lookups";
import { moveWarrantyCase, openWarrantyCase } from "./queries";
import {
  WARRANTY_RESULTS,
  WARRANTY_STATUS_LABELS,
  intakeReady,
  type WarrantyCase,
  type WarrantyResult,
  type WarrantyStatus,
} from "./model";


interface IntakeForm {
  person: Person | null;
  serial: string;
  itemId: string;
  problem: string;
}

export function IntakeDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const items = useItemsForSelect();
  const form = useFormState<IntakeForm>({ person: null, serial: "", itemId: "", problem: "" });
  const { person, serial, itemId, problem } = form.values;
  const ready = intakeReady({ person, itemId, serial, problem });

  const save = async () => {
    if (!ready || !person) return false;
    const answer = await openWarrantyCase(qc, { personId: person.id, itemId: itemId === "" ? null : itemId, serial, problem });
    toast(`پرونده ${toPersianDigits(answer?.number ?? "")} ثبت شد`, "success");
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="پذیرش ابزار گارانتی"
      submitLabel="ثبت"
      submitDisabled={!ready}
      missing={[person === null && "مشتری", itemId === "" && serial.trim() === "" && "سریال", problem.trim() === "" && "ایراد"]}
      submitDisabledReason={problem.trim().length === 1 ? { text: "«ایراد» دست‌کم دو حرف است", field: "ایراد" } : undefined}
      successMessage={null}
      onSubmit={save}
      form={form}
      fields={[
        personField<IntakeForm>("person", { label: "مشتری" }),
        { kind: "code", name: "serial", label: "سریال" },
        // A failed list hides its select, which would offer nothing but "از سریال".
        { kind: "custom", key: "items", render: () => <QueryError query={items} /> },
        {
          kind: "select",
          name: "itemId",
          label: "کالا (اگر سریال در سیستم نیست)",
          hidden: items.isError,
          placeholder: "از سریال",
          options: (items.data ?? []).map((i) => ({ value: i.id, label: i.name })),
        },
        { kind: "text", name: "problem", label: "ایراد" },
      ]}
    />
  );
}

interface StepForm {
  agent: Person | null;
  result: string;
}

const RESULT_OPTIONS = WARRANTY_RESULTS.map(([value, label]) => ({ value, label }));

export function TransitionDialog({ row, to, onClose }: { row: WarrantyCase; to: WarrantyStatus; onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const form = useFormState<StepForm>({ agent: null, result: "repaired" });
  const agent = form.values.agent;
  const result = form.values.result as WarrantyResult;
  const label = WARRANTY_STATUS_LABELS[to] ?? to;
  const ready = to !== "sent" || agent !== null;

  const save = async () => {
    if (!ready) return false;
    await moveWarrantyCase(qc, String(row.id), { to, agentId: to === "sent" && agent ? agent.id : null, result: to === "returned" ? result : null });
    toast(`پرونده ${toPersianDigits(row.number)}: ${label}`, "success");
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`${label} — پرونده ${toPersianDigits(row.number)}`}
      submitLabel="ثبت"
      submitDisabled={!ready}
      missing={[to === "sent" && agent === null && "نمایندگی"]}
      successMessage={null}
      onSubmit={save}
      form={form}
      fields={[
        personField<StepForm>("agent", { label: "نمایندگی", hidden: to !== "sent" }),
        { kind: "select", name: "result", label: "نتیجه", hidden: to !== "returned", options: RESULT_OPTIONS },
      ]}
    >
      {to !== "sent" && to !== "returned" && <p>{`وضعیت به «${label}» تغییر می‌کند.`}</p>}
    </FormDialog>
  );
}
