"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { CodeInput, ErrorState, Field, FormDialog, Input, Select, useToast } from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { PersonPicker, useItemsForSelect, type Person } from "@/shared/lookups";
import { abzarRmaKeys } from "./queries";
import {
  WARRANTY_RESULTS,
  WARRANTY_STATUS_LABELS,
  intakeReady,
  type WarrantyCase,
  type WarrantyResult,
  type WarrantyStatus,
} from "./model";

const ITEMS_KEY = "abzar-items";

export function IntakeDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const items = useItemsForSelect(ITEMS_KEY);
  const [person, setPerson] = useState<Person | null>(null);
  const [serial, setSerial] = useState("");
  const [itemId, setItemId] = useState("");
  const [problem, setProblem] = useState("");
  const ready = intakeReady({ person, itemId, serial, problem });

  const save = async () => {
    if (!ready || !person) return false;
    const answer = await apiRequest<{ number: number }>("/abzar/rma", {
      method: "POST",
      body: { personId: person.id, itemId: itemId === "" ? null : itemId, serial, problem },
    });
    toast(`پرونده ${toPersianDigits(answer?.number ?? "")} ثبت شد`, "success");
    await invalidateAfterWrite(qc, abzarRmaKeys.all);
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
    >
      <div className="space-y-3">
        <Field label="مشتری">
          <PersonPicker label="مشتری" value={person} onChange={setPerson} />
        </Field>
        <Field label="سریال">
          <CodeInput aria-label="سریال" value={serial} onChange={(e) => setSerial(e.target.value)} />
        </Field>
        {items.isError ? (
          <ErrorState error={items.error} onRetry={() => void items.refetch()} />
        ) : (
          <Field label="کالا (اگر سریال در سیستم نیست)">
            <Select value={itemId} onChange={(e) => setItemId(e.target.value)}>
              <option value="">از سریال</option>
              {(items.data ?? []).map((i) => (
                <option key={i.id} value={i.id}>
                  {i.name}
                </option>
              ))}
            </Select>
          </Field>
        )}
        <Field label="ایراد">
          <Input aria-label="ایراد" value={problem} onChange={(e) => setProblem(e.target.value)} />
        </Field>
      </div>
    </FormDialog>
  );
}

export function TransitionDialog({ row, to, onClose }: { row: WarrantyCase; to: WarrantyStatus; onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const [agent, setAgent] = useState<Person | null>(null);
  const [result, setResult] = useState<WarrantyResult>("repaired");
  const label = WARRANTY_STATUS_LABELS[to] ?? to;
  const ready = to !== "sent" || agent !== null;

  const save = async () => {
    if (!ready) return false;
    await apiRequest(`/abzar/rma/${row.id}/status`, {
      method: "POST",
      body: { to, agentId: to === "sent" && agent ? agent.id : null, result: to === "returned" ? result : null },
    });
    toast(`پرونده ${toPersianDigits(row.number)}: ${label}`, "success");
    await invalidateAfterWrite(qc, abzarRmaKeys.all);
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
    >
      {to === "sent" ? (
        <Field label="نمایندگی">
          <PersonPicker label="نمایندگی" value={agent} onChange={setAgent} />
        </Field>
      ) : to === "returned" ? (
        <Field label="نتیجه">
          <Select aria-label="نتیجه" value={result} onChange={(e) => setResult(e.target.value as WarrantyResult)}>
            {WARRANTY_RESULTS.map(([value, text]) => (
              <option key={value} value={value}>
                {text}
              </option>
            ))}
          </Select>
        </Field>
      ) : (
        <p>{`وضعیت به «${label}» تغییر می‌کند.`}</p>
      )}
    </FormDialog>
  );
}
