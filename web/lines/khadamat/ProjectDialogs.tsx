"use client";

import { useQuery, useQueryClient } from "@tanstack/react-query";
import {
  Badge,
  Dialog,
  FormDialog,
  ListView,
  localNoonTimestamp,
  Money,
  Table,
  TableHead,
  Td,
  todayIso,
  useFormState,
  useToast,
} from "@/frame/ui";
import { type Person, personField } from "@/shared/lookups";
import { formatJalali, readTypedNumber, serviceRialOrZero, toPersianDigits, type IsoDate } from "@/framework/value";
import { readHours, type ServiceProject } from "./model";
import { addTimeEntry, createProject, projectsWritten, spEntriesQuery, type TimeEntryBody } from "./queries";

const DEFAULT_COST_RATE = 1_000_000n;

export function NewProjectDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const form = useFormState({ customer: null as Person | null, title: "", rate: null as bigint | null, budget: "" });
  const { customer, title, rate, budget } = form.values;
  const budgetRead = readTypedNumber(budget, "hours");
  const submit = async () => {
    if (!customer || rate === null || !budgetRead.ok) return false;
    const { code } = await createProject({
      customerId: customer.id,
      title: title.trim(),
      defaultBillRate: rate.toString(),
      budgetHours: budgetRead.value === null ? null : Number(budgetRead.text),
    });
    toast(`پروژه ${code} ثبت شد`, "success");
    await projectsWritten(qc);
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
      form={form}
      fields={[
        personField<typeof form.values>("customer", { label: "کارفرما" }),
        { kind: "text", name: "title", label: "عنوان" },
        { kind: "money", name: "rate", label: "نرخ صورت‌حساب هر ساعت" },
        { kind: "number", name: "budget", label: "بودجه ساعت (اختیاری)", rule: "hours" },
      ]}
    />
  );
}

export function EntryDialog({ project, onClose }: { project: ServiceProject; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState(() => ({
    person: null as Person | null,
    date: todayIso() as IsoDate | null,
    hours: "8",
    costRate: DEFAULT_COST_RATE as bigint | null,
    billRate: serviceRialOrZero(project.defaultBillRate) as bigint | null,
    description: "",
    billable: true,
  }));
  const { person, date, hours, costRate, billRate, description, billable } = form.values;
  const hoursValue = readHours(hours);
  const submit = async () => {
    if (!person || !date || hoursValue === null) return false;
    const body: TimeEntryBody = {
      personId: person.id,
      date: localNoonTimestamp(date),
      hours: hoursValue,
      costRate: (costRate ?? 0n).toString(),
      billRate: (billRate ?? 0n).toString(),
      billable,
    };
    if (description.trim()) body.description = description.trim();
    await addTimeEntry(qc, project.id, body);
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
      form={form}
      columns={2}
      fields={[
        personField<typeof form.values>("person", { label: "فرد" }),
        { kind: "date", name: "date", label: "تاریخ" },
        { kind: "number", name: "hours", label: "ساعت", rule: "hours" },
        { kind: "money", name: "costRate", label: "نرخ هزینه هر ساعت" },
        { kind: "money", name: "billRate", label: "نرخ صورت‌حساب هر ساعت" },
        { kind: "text", name: "description", label: "شرح" },
        { kind: "check", name: "billable", label: "قابل صورت‌حساب" },
      ]}
    />
  );
}

export function EntriesDialog({ project, onClose }: { project: ServiceProject; onClose: () => void }) {
  const entries = useQuery(spEntriesQuery(project.id));
  return (
    <Dialog open onClose={onClose} wide title={`کارکردهای ${project.title}`}>
      <ListView query={entries} items={entries.data} empty={{ title: "کارکردی نیست" }}>
        {(rows) => (
          <Table>
            <TableHead columns={["تاریخ", "فرد", "ساعت", "نرخ", "وضعیت"]} />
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
