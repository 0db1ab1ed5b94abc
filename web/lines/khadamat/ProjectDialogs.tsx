"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import {
  Badge,
  DateInput,
  Dialog,
  Field,
  FormDialog,
  Input,
  ListView,
  Money,
  MoneyInput,
  NumberInput,
  Table,
  Td,
  Th,
  localNoonTimestamp,
  todayIso,
  useToast,
} from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import { formatJalali, readTypedNumber, toPersianDigits, type IsoDate } from "@/framework/value";
import { projectPath, readHours, type ServiceProject } from "./model";
import { WRITE_KEYS, spEntriesQuery } from "./queries";

const DEFAULT_COST_RATE = 1_000_000n;

export function NewProjectDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const [customer, setCustomer] = useState<Person | null>(null);
  const [title, setTitle] = useState("");
  const [rate, setRate] = useState<bigint | null>(null);
  const [budget, setBudget] = useState("");
  const budgetRead = readTypedNumber(budget, "hours");
  const submit = async () => {
    if (!customer || rate === null || !budgetRead.ok) return false;
    const { code } = await apiRequest<{ code: string }>("/khadamat/projects", {
      method: "POST",
      body: {
        customerId: customer.id,
        title: title.trim(),
        defaultBillRate: rate.toString(),
        budgetHours: budgetRead.value === null ? null : Number(budgetRead.text),
      },
    });
    toast(`پروژه ${code} ثبت شد`, "success");
    await invalidateAfterWrite(qc, ...WRITE_KEYS);
  };
  return (
    <FormDialog
      open
      onClose={onClose}
      title="پروژه جدید"
      submitLabel="ثبت"
      submitDisabled={!customer || title.trim().length < 2 || rate === null}
      missing={[!customer && "کارفرما", title.trim() === "" && "عنوان", rate === null && "نرخ صورت‌حساب هر ساعت"]}
      submitDisabledReason={title.trim().length === 1 ? { text: "«عنوان» دست‌کم دو حرف است", field: "عنوان" } : undefined}
      onSubmit={submit}
      successMessage={null}
    >
      <div className="grid gap-3">
        <Field label="کارفرما">
          <PersonPicker label="کارفرما" value={customer} onChange={setCustomer} />
        </Field>
        <Field label="عنوان">
          <Input value={title} onChange={(e) => setTitle(e.target.value)} />
        </Field>
        <Field label="نرخ صورت‌حساب هر ساعت">
          <MoneyInput value={rate} onValueChange={setRate} />
        </Field>
        <Field label="بودجه ساعت (اختیاری)">
          <NumberInput rule="hours" text={budget} onTextChange={(t) => setBudget(t)} />
        </Field>
      </div>
    </FormDialog>
  );
}

export function EntryDialog({ project, onClose }: { project: ServiceProject; onClose: () => void }) {
  const qc = useQueryClient();
  const [person, setPerson] = useState<Person | null>(null);
  const [date, setDate] = useState<IsoDate | null>(todayIso());
  const [hours, setHours] = useState("8");
  const [costRate, setCostRate] = useState<bigint | null>(DEFAULT_COST_RATE);
  const [billRate, setBillRate] = useState<bigint | null>(BigInt(project.defaultBillRate || "0"));
  const [description, setDescription] = useState("");
  const [billable, setBillable] = useState(true);
  const hoursValue = readHours(hours);
  const submit = async () => {
    if (!person || !date || hoursValue === null) return false;
    const body: Record<string, unknown> = {
      personId: person.id,
      date: localNoonTimestamp(date),
      hours: hoursValue,
      costRate: (costRate ?? 0n).toString(),
      billRate: (billRate ?? 0n).toString(),
      billable,
    };
    if (description.trim()) body.description = description.trim();
    await apiRequest(`${projectPath(project.id)}/entries`, { method: "POST", body });
    await invalidateAfterWrite(qc, ...WRITE_KEYS);
  };
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`کارکرد — ${project.title}`}
      submitLabel="ثبت"
      submitDisabled={!person || !date || hoursValue === null}
      missing={[!person && "فرد", !date && "تاریخ", hours.trim() === "" && "ساعت"]}
      submitDisabledReason={hours.trim() !== "" && hoursValue === null ? { text: "«ساعت» را اصلاح کنید", field: "ساعت" } : undefined}
      onSubmit={submit}
      successMessage="کارکرد ثبت شد"
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="فرد">
          <PersonPicker label="فرد" value={person} onChange={setPerson} />
        </Field>
        <Field label="تاریخ">
          <DateInput value={date} onValueChange={setDate} />
        </Field>
        <Field label="ساعت">
          <NumberInput rule="hours" text={hours} onTextChange={(t) => setHours(t)} />
        </Field>
        <Field label="نرخ هزینه هر ساعت">
          <MoneyInput value={costRate} onValueChange={setCostRate} />
        </Field>
        <Field label="نرخ صورت‌حساب هر ساعت">
          <MoneyInput value={billRate} onValueChange={setBillRate} />
        </Field>
        <Field label="شرح">
          <Input value={description} onChange={(e) => setDescription(e.target.value)} />
        </Field>
        <label className="flex items-center gap-2 text-sm">
          <input type="checkbox" checked={billable} onChange={(e) => setBillable(e.target.checked)} />
          قابل صورت‌حساب
        </label>
      </div>
    </FormDialog>
  );
}

export function EntriesDialog({ project, onClose }: { project: ServiceProject; onClose: () => void }) {
  const entries = useQuery(spEntriesQuery(project.id));
  return (
    <Dialog open onClose={onClose} wide title={`کارکردهای ${project.title}`}>
      <ListView query={entries} items={entries.data} empty={{ title: "کارکردی نیست" }}>
        {(rows) => (
          <Table>
            <thead>
              <tr>
                <Th>تاریخ</Th>
                <Th>فرد</Th>
                <Th>ساعت</Th>
                <Th>نرخ</Th>
                <Th>وضعیت</Th>
              </tr>
            </thead>
            <tbody>
              {rows.map((e) => (
                <tr key={String(e.id)}>
                  <Td>{formatJalali(e.date, "d MMMM")}</Td>
                  <Td>
                    <div>{e.person}</div>
                    {e.description && <div className="text-xs text-gray-500 dark:text-gray-400">{e.description}</div>}
                  </Td>
                  <Td>{toPersianDigits(e.hours)}</Td>
                  <Td>
                    <Money value={e.billRate} />
                  </Td>
                  <Td>
                    {!e.billable ? (
                      <Badge>غیرقابل صورت‌حساب</Badge>
                    ) : e.billed ? (
                      <Badge tone="green">صورت‌حساب شد</Badge>
                    ) : (
                      <Badge tone="amber">در انتظار</Badge>
                    )}
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
    </Dialog>
  );
}
