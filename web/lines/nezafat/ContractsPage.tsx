"use client";

import { useState } from "react";
import { Plus } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, DASHBOARD_KEY, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Field,
  FormDialog,
  Input,
  LineGate,
  ListView,
  Money,
  MoneyInput,
  NumberInput,
  PageHeader,
  RowRemoveButton,
  Select,
  Table,
  TableHead,
  Td,
  useBusyAction,
  useRowEditor,
  useToast,
} from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import { currentJalaliMonth, formatJalali, formatMoney, joinParts, readCount, readTypedNumber, toPersianDecimal, toPersianDigits, NUMBER_RULES } from "@/framework/value";
import { rialsOrZero, usePayout } from "@/archetypes/shared/lineKit";
import type { EntityId } from "@/shared/vocabulary";
import { NEZAFAT_LINE } from "./config";
import { CLEANING_CONTRACTS_KEY, CLEANING_VISITS_KEY, CLEANING_WORKERS_KEY, cleaningContractsQuery, cleaningVisitsQuery, cleaningWorkersQuery } from "./queries";

/** Wire amounts are decimal texts of whole rials. */
type Amount = string;
export type CleaningBilling = "monthly" | "hourly";

export interface CleaningContract {
  id: EntityId;
  number: string;
  customer: string;
  site: string;
  weekdays: number[];
  hoursPerVisit: number;
  staffCount: number;
  fee: Amount;
  billing: CleaningBilling;
  bills: { month: number; year: number; amount: Amount }[];
}

export interface CleaningVisit {
  id: EntityId;
  date: string;
  customer: string;
  site: string;
  status: "planned" | "done" | "skipped";
  staffCount: number;
  hoursPerVisit: number;
  staff: { name: string; hours: number }[];
  wages?: Amount | null;
}

export interface CleaningWorker {
  id: EntityId;
  name: string;
  hours30: number;
  owed: Amount;
}

export { CLEANING_CONTRACTS_KEY } from "./queries";
export { CLEANING_VISITS_KEY } from "./queries";
export { CLEANING_WORKERS_KEY } from "./queries";
const WRITE_KEYS = [CLEANING_CONTRACTS_KEY, CLEANING_VISITS_KEY, CLEANING_WORKERS_KEY, DASHBOARD_KEY];

/**
 * Weekdays numbered as the calendar library numbers them (0 Sunday … 6
 * Saturday), in the order they are listed and offered: Saturday first.
 */
export const WEEKDAYS = [
  { day: 6, label: "شنبه" },
  { day: 0, label: "یکشنبه" },
  { day: 1, label: "دوشنبه" },
  { day: 2, label: "سه‌شنبه" },
  { day: 3, label: "چهارشنبه" },
  { day: 4, label: "پنج‌شنبه" },
  { day: 5, label: "جمعه" },
] as const;

/** A contract's weekdays by name, Saturday first, whatever order they were ticked in. */
export function weekdayNames(days: readonly number[]): string {
  return joinParts(WEEKDAYS.filter((w) => days.includes(w.day)).map((w) => w.label));
}

const HOURS_RULE = NUMBER_RULES.hours;
const DEFAULT_RATE = 800_000n;
const WINDOW_MS = 1_209_600_000;
const muted = "text-xs text-gray-600 dark:text-gray-400";

/** Typed hours as sent: Persian digits and "٫" read; null while empty or refused (letters are never read as 0). */
export function readHours(text: string): number | null {
  const read = readTypedNumber(text, HOURS_RULE);
  return read.ok && read.value !== null ? Number(read.text) : null;
}

/** The visits shown: from local midnight three days ago, for fourteen days. */
export function visitWindow(now = new Date()): { from: string; to: string } {
  const start = new Date(now);
  start.setHours(0, 0, 0, 0);
  start.setDate(start.getDate() - 3);
  return { from: start.toISOString(), to: new Date(start.getTime() + WINDOW_MS).toISOString() };
}

const contractPath = (id: EntityId) => `/nezafat/contracts/${encodeURIComponent(String(id))}`;

export function ContractsPage() {
  return (
    <LineGate line={NEZAFAT_LINE}>
      <Contracts />
    </LineGate>
  );
}

function Contracts() {
  const { can } = useSession();
  const writes = can("sales.invoice.create");
  const [creating, setCreating] = useState(false);
  const { year, month } = currentJalaliMonth();
  return (
    <div className="space-y-4">
      <PageHeader
        title="قراردادها و اعزام"
        description={`برنامه، اعزام نیرو و صورت‌حساب ماه ${toPersianDigits(month)}/${toPersianDigits(year)}`}
        actions={
          writes ? (
            <Button onClick={() => setCreating(true)}>
              <Plus className="size-4" aria-hidden />
              قرارداد
            </Button>
          ) : null
        }
      />
      <ContractsCard writes={writes} />
      <VisitsCard writes={writes} />
      <WorkersCard />
      {creating && <ContractDialog onClose={() => setCreating(false)} />}
    </div>
  );
}

function ContractsCard({ writes }: { writes: boolean }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const contracts = useQuery(cleaningContractsQuery());

  const act = (c: CleaningContract, what: "plan" | "bill") =>
    run(`${what}-${String(c.id)}`, async () => {
      const answer = await apiRequest<{ created?: number; number?: string }>(`${contractPath(c.id)}/${what}`, {
        method: "POST",
        body: currentJalaliMonth(),
      });
      toast(
        what === "plan"
          ? `${toPersianDigits(answer.created ?? 0)} مراجعه به برنامه اضافه شد`
          : `صورت‌حساب صادر شد — فاکتور ${toPersianDigits(answer.number ?? "")}`,
        "success",
      );
      await invalidateAfterWrite(qc, ...WRITE_KEYS);
    });

  return (
    <Card title="قراردادهای فعال">
      <ListView query={contracts} items={contracts.data} empty={{ title: "قراردادی نیست" }}>
        {(rows) => (
          <Table>
            <TableHead columns={["شماره", "کارفرما و محل", "برنامه", "مبلغ", "آخرین صورت‌حساب", ""]} />
            <tbody>
              {rows.map((c) => {
                const last = c.bills[0];
                return (
                  <tr key={String(c.id)}>
                    <Td>{toPersianDigits(c.number)}</Td>
                    <Td>
                      <div>{c.customer}</div>
                      <div className={muted}>{c.site}</div>
                    </Td>
                    <Td>
                      <div>{weekdayNames(c.weekdays)}</div>
                      <div className={muted}>
                        {joinParts([`${toPersianDecimal(c.hoursPerVisit)} ساعت`, `${toPersianDigits(c.staffCount)} نیرو`])}
                      </div>
                    </Td>
                    <Td>
                      <Money value={c.fee} />
                      <div className={muted}>{c.billing === "hourly" ? "هر ساعت" : "ماهانه مقطوع"}</div>
                    </Td>
                    <Td>
                      {last
                        ? joinParts([`${toPersianDigits(last.month)}/${toPersianDigits(last.year)}`, formatMoney(rialsOrZero(last.amount))])
                        : "—"}
                    </Td>
                    <Td>
                      {writes && (
                        <div className="flex flex-wrap gap-1">
                          <Button
                            size="sm"
                            variant="outline"
                            aria-label={`برنامه ماه ${c.number}`}
                            disabled={busy !== null}
                            loading={busy === `plan-${String(c.id)}`}
                            onClick={() => void act(c, "plan")}
                          >
                            برنامه ماه
                          </Button>
                          <Button
                            size="sm"
                            aria-label={`صورت‌حساب ماه ${c.number}`}
                            disabled={busy !== null}
                            loading={busy === `bill-${String(c.id)}`}
                            onClick={() => void act(c, "bill")}
                          >
                            صورت‌حساب ماه
                          </Button>
                        </div>
                      )}
                    </Td>
                  </tr>
                );
              })}
            </tbody>
          </Table>
        )}
      </ListView>
    </Card>
  );
}

function visitStaff(v: CleaningVisit): string {
  if (v.staff.length > 0) return joinParts(v.staff.map((s) => `${s.name} (${toPersianDecimal(s.hours)} ساعت)`));
  return `${toPersianDigits(v.staffCount)} نیرو × ${toPersianDecimal(v.hoursPerVisit)} ساعت`;
}

function VisitsCard({ writes }: { writes: boolean }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [range] = useState(() => visitWindow());
  const [recording, setRecording] = useState<CleaningVisit | null>(null);
  const visits = useQuery(cleaningVisitsQuery(range));

  const skip = (v: CleaningVisit) =>
    run(String(v.id), async () => {
      await apiRequest(`/nezafat/visits/${encodeURIComponent(String(v.id))}/skip`, { method: "POST" });
      toast("مراجعه لغو شد", "success");
      await invalidateAfterWrite(qc, ...WRITE_KEYS);
    });

  return (
    <Card title="اعزام‌های دو هفته">
      <ListView query={visits} items={visits.data} empty={{ title: "مراجعه‌ای برنامه‌ریزی نشده" }}>
        {(rows) => (
          <Table>
            <TableHead columns={["روز", "قرارداد", "نیروها", "وضعیت", ""]} />
            <tbody>
              {rows.map((v) => {
                const day = formatJalali(v.date, "d MMMM");
                return (
                  <tr key={String(v.id)}>
                    <Td>{formatJalali(v.date, "EEEE d MMMM")}</Td>
                    <Td>
                      <div>{v.customer}</div>
                      <div className={muted}>{v.site}</div>
                    </Td>
                    <Td>{visitStaff(v)}</Td>
                    <Td>
                      {v.status === "done" ? (
                        <>
                          <Badge tone="green">انجام شد</Badge>
                          <div className={muted}>دستمزد {formatMoney(rialsOrZero(v.wages))}</div>
                        </>
                      ) : v.status === "skipped" ? (
                        <Badge>لغو</Badge>
                      ) : (
                        <Badge tone="blue">برنامه</Badge>
                      )}
                    </Td>
                    <Td>
                      {writes && v.status === "planned" && (
                        <div className="flex flex-wrap gap-1">
                          <Button size="sm" aria-label={`انجام ${v.customer} ${day}`} onClick={() => setRecording(v)}>
                            ثبت انجام
                          </Button>
                          <Button
                            size="sm"
                            variant="ghost"
                            aria-label={`لغو مراجعه ${day} ${v.customer}`}
                            disabled={busy !== null}
                            loading={busy === String(v.id)}
                            onClick={() => void skip(v)}
                          >
                            لغو
                          </Button>
                        </div>
                      )}
                    </Td>
                  </tr>
                );
              })}
            </tbody>
          </Table>
        )}
      </ListView>
      {recording && <VisitDialog key={String(recording.id)} visit={recording} onClose={() => setRecording(null)} />}
    </Card>
  );
}

function WorkersCard() {
  const workers = useQuery(cleaningWorkersQuery());
  const payout = usePayout<CleaningWorker>({
    owed: (w) => w.owed,
    title: (w) => `تسویه دستمزد ${w.name}`,
    path: (w) => `/nezafat/workers/${encodeURIComponent(String(w.id))}/pay`,
    success: "دستمزد پرداخت شد",
    invalidate: WRITE_KEYS,
  });
  return (
    <Card title="نیروها">
      <ListView query={workers} items={workers.data} empty={{ title: "هنوز دستمزدی ثبت نشده" }}>
        {(rows) => (
          <Table>
            <TableHead columns={["نیرو", "ساعت ۳۰ روز", "طلب", ""]} />
            <tbody>
              {rows.map((w) => (
                <tr key={String(w.id)}>
                  <Td>{w.name}</Td>
                  <Td>{toPersianDecimal(w.hours30)}</Td>
                  <Td>
                    <Money value={w.owed} />
                  </Td>
                  <Td>{payout.button(w)}</Td>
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

function ContractDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const [customer, setCustomer] = useState<Person | null>(null);
  const [site, setSite] = useState("");
  const [billing, setBilling] = useState<CleaningBilling>("monthly");
  const [fee, setFee] = useState<bigint | null>(null);
  const [hours, setHours] = useState("4");
  const [staff, setStaff] = useState("2");
  // Kept in the order ticked: that is the order sent.
  const [weekdays, setWeekdays] = useState<number[]>([6, 1, 3]);
  const hoursValue = readHours(hours);
  const staffCount = readCount(staff, { min: 1, empty: 1 });
  const ready =
    customer !== null && site.trim().length >= 2 && fee !== null && weekdays.length > 0 && hoursValue !== null && staffCount.ok;

  const toggle = (day: number, on: boolean) => setWeekdays((days) => (on ? [...days.filter((d) => d !== day), day] : days.filter((d) => d !== day)));

  const submit = async () => {
    if (!ready || !customer || fee === null || hoursValue === null || !staffCount.ok) return false;
    const { number } = await apiRequest<{ number: string }>("/nezafat/contracts", {
      method: "POST",
      body: {
        customerId: customer.id,
        site: site.trim(),
        billing,
        fee: fee.toString(),
        weekdays,
        hoursPerVisit: hoursValue,
        staffCount: staffCount.value,
      },
    });
    toast(`قرارداد ${toPersianDigits(number)} ثبت شد`, "success");
    await invalidateAfterWrite(qc, ...WRITE_KEYS);
  };

  return (
    <FormDialog open onClose={onClose} title="قرارداد نظافت" submitLabel="ثبت" submitDisabled={!ready} onSubmit={submit} successMessage={null} wide>
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="کارفرما">
          <PersonPicker label="کارفرما" value={customer} onChange={setCustomer} />
        </Field>
        <Field label="محل">
          <Input value={site} onChange={(e) => setSite(e.target.value)} />
        </Field>
        <Field label="نوع صورت‌حساب">
          <Select value={billing} onChange={(e) => setBilling(e.target.value as CleaningBilling)}>
            <option value="monthly">ماهانه مقطوع</option>
            <option value="hourly">ساعتی</option>
          </Select>
        </Field>
        <Field label={billing === "hourly" ? "نرخ هر ساعت" : "مبلغ ماهانه"}>
          <MoneyInput value={fee} onValueChange={setFee} />
        </Field>
        <Field label="ساعت هر مراجعه">
          <NumberInput rule={HOURS_RULE} text={hours} onTextChange={(t) => setHours(t)} />
        </Field>
        <Field label="تعداد نیرو">
          <NumberInput text={staff} onTextChange={(t) => setStaff(t)} />
        </Field>
        <fieldset className="md:col-span-2">
          <legend className="mb-1 text-sm font-medium text-gray-700 dark:text-gray-300">روزهای مراجعه</legend>
          <div className="flex flex-wrap gap-3">
            {WEEKDAYS.map((w) => (
              <label key={w.day} className="flex items-center gap-1 text-sm">
                <input type="checkbox" checked={weekdays.includes(w.day)} onChange={(e) => toggle(w.day, e.target.checked)} />
                {w.label}
              </label>
            ))}
          </div>
        </fieldset>
      </div>
    </FormDialog>
  );
}

interface StaffRow {
  person: Person | null;
  hours: string;
  rate: bigint | null;
}

function VisitDialog({ visit, onClose }: { visit: CleaningVisit; onClose: () => void }) {
  const qc = useQueryClient();
  const empty = (): StaffRow => ({ person: null, hours: String(visit.hoursPerVisit), rate: DEFAULT_RATE });
  const rows = useRowEditor<StaffRow>({
    empty,
    isValid: (r) => r.person !== null,
    initial: () => Array.from({ length: Math.max(1, visit.staffCount) }, empty),
  });
  const sent = rows.valid;
  const ready = sent.length > 0 && sent.every((r) => readHours(r.hours) !== null && r.rate !== null);

  const submit = async () => {
    if (!ready) return false;
    await apiRequest(`/nezafat/visits/${encodeURIComponent(String(visit.id))}/done`, {
      method: "POST",
      body: {
        staff: sent.map((r) => ({ personId: r.person!.id, hours: readHours(r.hours), rate: (r.rate ?? 0n).toString() })),
      },
    });
    await invalidateAfterWrite(qc, ...WRITE_KEYS);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`ثبت انجام — ${visit.customer} (${formatJalali(visit.date, "d MMMM")})`}
      submitLabel="ثبت"
      submitDisabled={!ready}
      onSubmit={submit}
      successMessage="مراجعه ثبت شد"
      wide
    >
      <Table>
        <TableHead columns={["نیرو", "ساعت", "نرخ ساعتی", ""]} />
        <tbody>
          {rows.rows.map((r, i) => {
            const n = toPersianDigits(i + 1);
            return (
              <tr key={rows.keys[i]}>
                <Td>
                  <PersonPicker label={`نیرو ${n}`} value={r.person} onChange={(person) => rows.update(i, { person })} />
                </Td>
                <Td>
                  <NumberInput aria-label={`ساعت ${n}`} rule={HOURS_RULE} text={r.hours} onTextChange={(t) => rows.update(i, { hours: t })} />
                </Td>
                <Td>
                  <MoneyInput aria-label={`نرخ ساعتی ${n}`} value={r.rate} onValueChange={(rate) => rows.update(i, { rate })} />
                </Td>
                <Td>
                  <RowRemoveButton rows={rows} index={i} />
                </Td>
              </tr>
            );
          })}
        </tbody>
      </Table>
      <Button variant="outline" size="sm" className="mt-2" onClick={rows.add}>
        <Plus className="size-4" aria-hidden />
        نیرو
      </Button>
    </FormDialog>
  );
}
