"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, DASHBOARD_KEY, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  DateInput,
  Dialog,
  Field,
  FormDialog,
  Input,
  ListView,
  Money,
  MoneyInput,
  NumberInput,
  PageHeader,
  Table,
  Td,
  Th,
  localNoonTimestamp,
  thresholdTone,
  todayIso,
  useBusyAction,
  useToast,
  type BadgeTone,
} from "@/frame/ui";
import { usePayout } from "@/archetypes/shared/lineKit";
import { PersonPicker, type Person } from "@/shared/lookups";
import { formatJalali, readTypedNumber, toPersianDigits, type IsoDate } from "@/framework/value";
import type { EntityId } from "@/shared/vocabulary";
import { SP_ENTRIES_KEY, SP_PROJECTS_KEY, SP_STAFF_KEY, spEntriesKey, spEntriesQuery, spProjectsQuery, spStaffQuery } from "./queries";

/** Wire amounts are decimal texts of whole rials. */
type Amount = string;

export interface ServiceProject {
  id: EntityId;
  code: string;
  title: string;
  customer: string;
  defaultBillRate: Amount;
  hours: number;
  budgetPct: number | null;
  billed: Amount;
  unbilled: Amount;
  unbilledHours: number;
  cost: Amount;
  profit: Amount;
  marginPct: number | null;
}

export interface ProjectStaff {
  id: EntityId;
  name: string;
  hours: number;
  owed: Amount;
}

export interface TimeEntry {
  id: EntityId;
  date: string;
  person: string;
  description: string;
  hours: number;
  billRate: Amount;
  billable: boolean;
  billed: boolean;
}

export { SP_PROJECTS_KEY, SP_STAFF_KEY, spEntriesKey };
const WRITE_KEYS = [SP_PROJECTS_KEY, SP_STAFF_KEY, SP_ENTRIES_KEY, DASHBOARD_KEY];

const DEFAULT_COST_RATE = 1_000_000n;

/** The budget badge's tone: red above 100 %, amber above 80 %, else grey. */
export function budgetTone(pct: number): BadgeTone {
  return thresholdTone(pct, [{ above: 100, tone: "red" }, { above: 80, tone: "amber" }], "neutral");
}

/** Typed hours as sent, or null while empty, unreadable or not above 0. */
export function readHours(text: string): number | null {
  const read = readTypedNumber(text, "hours");
  return read.ok && read.value !== null && read.value > 0n ? Number(read.text) : null;
}

const projectPath = (id: EntityId) => `/khadamat/projects/${encodeURIComponent(String(id))}`;

function NewProjectDialog({ onClose }: { onClose: () => void }) {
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

function EntryDialog({ project, onClose }: { project: ServiceProject; onClose: () => void }) {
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

function EntriesDialog({ project, onClose }: { project: ServiceProject; onClose: () => void }) {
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
                    {e.description && <div className="text-xs text-gray-500">{e.description}</div>}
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

function StaffCard() {
  const staff = useQuery(spStaffQuery());
  const payout = usePayout<ProjectStaff>({
    owed: (s) => s.owed,
    title: (s) => `تسویه ${s.name}`,
    path: (s) => `/khadamat/staff/${encodeURIComponent(String(s.id))}/pay`,
    success: "پرداخت ثبت شد",
    invalidate: WRITE_KEYS,
  });
  return (
    <Card title="کارکنان">
      <ListView query={staff} items={staff.data} empty={{ title: "کارکردی ثبت نشده" }}>
        {(rows) => (
          <Table>
            <thead>
              <tr>
                <Th>فرد</Th>
                <Th>ساعت</Th>
                <Th>طلب</Th>
                <Th />
              </tr>
            </thead>
            <tbody>
              {rows.map((s) => (
                <tr key={String(s.id)}>
                  <Td>{s.name}</Td>
                  <Td>{toPersianDigits(s.hours)}</Td>
                  <Td>
                    <Money value={s.owed} />
                  </Td>
                  <Td>{payout.button(s)}</Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
      {payout.dialog}
    </Card>
  );
}

type Open = { kind: "new" } | { kind: "entry" | "entries"; project: ServiceProject } | null;

/** Professional services: projects with their hours, budget, billing and margin, and the staff's time. */
export function ProjectsPage() {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const projects = useQuery(spProjectsQuery());
  const [open, setOpen] = useState<Open>(null);
  const writes = can("sales.invoice.create");

  const bill = (p: ServiceProject) =>
    run("bill", async () => {
      const { number } = await apiRequest<{ number: string }>(`${projectPath(p.id)}/bill`, { method: "POST", body: {} });
      toast(`صورت‌حساب صادر شد — فاکتور ${toPersianDigits(number)}`, "success");
      await invalidateAfterWrite(qc, ...WRITE_KEYS);
    });

  return (
    <div className="space-y-4">
      <PageHeader
        title="پروژه‌ها و کارکرد"
        description="کارکرد ساعتی، صورت‌حساب زمان‌محور و سود و زیان هر پروژه"
        actions={writes ? <Button onClick={() => setOpen({ kind: "new" })}>+ پروژه</Button> : null}
      />
      <Card>
        <ListView query={projects} items={projects.data} empty={{ title: "پروژه‌ای نیست" }}>
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>پروژه</Th>
                  <Th>ساعت</Th>
                  <Th>صورت‌حساب‌شده</Th>
                  <Th>صورت‌حساب‌نشده</Th>
                  <Th>هزینه</Th>
                  <Th>سود</Th>
                  <Th />
                </tr>
              </thead>
              <tbody>
                {rows.map((p) => (
                  <tr key={String(p.id)}>
                    <Td>
                      <div className="font-medium">{p.title}</div>
                      <div className="text-xs text-gray-500">{p.customer}</div>
                    </Td>
                    <Td>
                      <div>{toPersianDigits(p.hours)}</div>
                      {p.budgetPct !== null && p.budgetPct !== undefined && (
                        <Badge tone={budgetTone(p.budgetPct)}>{toPersianDigits(p.budgetPct)}٪ بودجه</Badge>
                      )}
                    </Td>
                    <Td>
                      <Money value={p.billed} />
                    </Td>
                    <Td>
                      <Money value={p.unbilled} />
                      <div className="text-xs text-gray-500">{toPersianDigits(p.unbilledHours)} ساعت</div>
                    </Td>
                    <Td>
                      <Money value={p.cost} />
                    </Td>
                    <Td>
                      <Money value={p.profit} colored />
                      {p.marginPct !== null && p.marginPct !== undefined && (
                        <div className="text-xs text-gray-500">{toPersianDigits(p.marginPct)}٪</div>
                      )}
                    </Td>
                    <Td>
                      <div className="flex flex-wrap gap-1">
                        {writes && (
                          <Button size="sm" variant="outline" aria-label={`کارکرد ${p.title}`} onClick={() => setOpen({ kind: "entry", project: p })}>
                            ثبت کارکرد
                          </Button>
                        )}
                        {writes && p.unbilledHours > 0 && (
                          <Button
                            size="sm"
                            aria-label={`صورت‌حساب ${p.title}`}
                            disabled={busy === "bill"}
                            loading={busy === "bill"}
                            onClick={() => void bill(p)}
                          >
                            صورت‌حساب
                          </Button>
                        )}
                        <Button size="sm" variant="ghost" aria-label={`ریز کارکرد ${p.title}`} onClick={() => setOpen({ kind: "entries", project: p })}>
                          ریز
                        </Button>
                      </div>
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      <StaffCard />
      {open?.kind === "new" && <NewProjectDialog onClose={() => setOpen(null)} />}
      {open?.kind === "entry" && <EntryDialog project={open.project} onClose={() => setOpen(null)} />}
      {open?.kind === "entries" && <EntriesDialog project={open.project} onClose={() => setOpen(null)} />}
    </div>
  );
}
