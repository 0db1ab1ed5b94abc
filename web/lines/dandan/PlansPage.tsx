"use client";

import { useState } from "react";
import { Plus } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, errorText, invalidateAfterWrite } from "@/frame/api";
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
  PageHeader,
  RecordView,
  RowRemoveButton,
  Select,
  Table,
  Td,
  Th,
  cn,
  useRowEditor,
  useToast,
} from "@/frame/ui";
import { DateInput, localNoonTimestamp } from "@/frame/inputs";
import { FormThenSettle, SettleAndPost, SettleFormDialog } from "@/shared/settlement";
import { ItemPicker, PersonPicker, type EntityId, type Item, type Person } from "@/shared/lookups";
import {
  digitsOnly,
  formatJalali,
  formatMoney,
  joinParts,
  readTypedNumber,
  toPersianDigits,
  type IsoDate,
} from "@/framework/value";
import { rialsOrZero } from "@/archetypes/shared/lineKit";
import { DANDAN_LINE } from "./config";
import { CHART_KEY, PLANS_KEY, dentalPlansQuery, toothChartQuery } from "./queries";
import {
  INSTALMENT_TONES,
  LAB_STATUS_LABELS,
  TOOTH_STATES,
  chartRows,
  cleanSurfaces,
  toothName,
  toothState,
  type LabStatus,
  type ToothState,
} from "./model";

/** One tooth's entry in a patient's chart. */
export interface ToothChartEntry {
  tooth: number;
  state: ToothState;
  surfaces: string;
}

export interface DentalPlanItem {
  id: EntityId;
  tooth: number | null;
  title: string;
  price: string;
  lab: string | null;
  labFee: string;
  labStatus: LabStatus;
  status: string;
}

export interface InstalmentDue {
  due: string;
  amount: string;
  state: string;
}

export interface DentalPlan {
  id: EntityId;
  number: number | string;
  patient: string;
  status: string;
  total: string;
  done: string;
  paid: string;
  balance: string;
  items: DentalPlanItem[];
  schedule: InstalmentDue[];
}

const WRITE_KEYS = [CHART_KEY, PLANS_KEY];

export function PlansPage() {
  return (
    <LineGate line={DANDAN_LINE}>
      <Plans />
    </LineGate>
  );
}

function Plans() {
  const { can } = useSession();
  const [patient, setPatient] = useState<Person | null>(null);
  const [creating, setCreating] = useState(false);

  return (
    <div className="space-y-4">
      <PageHeader
        title="چارت و طرح درمان"
        description="چارت دندان FDI، طرح درمان چندجلسه‌ای، اقساط و لابراتوار"
        actions={
          patient &&
          can("sales.invoice.create") && (
            <Button onClick={() => setCreating(true)}>
              <Plus className="size-4" aria-hidden />
              طرح درمان
            </Button>
          )
        }
      />
      <Card>
        <Field label="بیمار">
          <PersonPicker label="بیمار" placeholder="جستجوی بیمار…" value={patient} onChange={setPatient} />
        </Field>
        {patient && <Chart key={patient.id} personId={patient.id} />}
      </Card>
      <PlanList personId={patient?.id ?? null} />
      {creating && patient && <PlanDialog patient={patient} onClose={() => setCreating(false)} />}
    </div>
  );
}

function Chart({ personId }: { personId: EntityId }) {
  const { can } = useSession();
  const [primary, setPrimary] = useState(false);
  const [editing, setEditing] = useState<number | null>(null);
  const chart = useQuery(toothChartQuery(personId));
  const entries = new Map((chart.data ?? []).map((e) => [e.tooth, e]));
  const rows = chartRows(primary);


  return (
    <div className="mt-4 space-y-3">
      <Button variant="secondary" size="sm" onClick={() => setPrimary((p) => !p)}>
        {primary ? "دندان‌های دائمی" : "دندان‌های شیری"}
      </Button>
      {/* A chart that did not load is never drawn: every tooth would read "healthy". */}
      <RecordView query={chart}>
        {() => (
          <>
            <div dir="ltr" className="space-y-2 overflow-x-auto" data-testid="tooth-chart">
              {rows.map((row, r) => (
                <div key={r} className="flex gap-1" data-testid={r === 0 ? "chart-upper" : "chart-lower"}>
                  {row.map((n) => {
                    const entry = entries.get(n);
                    const state = toothState(entry?.state ?? "healthy");
                    return (
                      <button
                        key={n}
                        type="button"
                        aria-label={`دندان ${toPersianDigits(n)}`}
                        title={`${toothName(n)} — ${state.label}`}
                        data-state={state.value}
                        className={cn(
                          "flex h-12 w-10 shrink-0 flex-col items-center justify-center rounded border border-gray-300 text-xs dark:border-gray-600",
                          state.colour,
                        )}
                        onClick={() => {
                          if (can("persons.update")) setEditing(n);
                        }}
                      >
                        <span className={cn("font-bold", state.value === "missing" && "line-through")}>{toPersianDigits(n)}</span>
                        {entry?.surfaces && <span className="code-text">{entry.surfaces}</span>}
                      </button>
                    );
                  })}
                </div>
              ))}
            </div>
            <ul className="mt-3 flex flex-wrap gap-3 text-xs" aria-label="راهنمای رنگ‌ها">
              {TOOTH_STATES.map((s) => (
                <li key={s.value} className="flex items-center gap-1">
                  <span className={cn("inline-block size-3 rounded border border-gray-300 dark:border-gray-600", s.colour)} aria-hidden />
                  {s.label}
                </li>
              ))}
            </ul>
          </>
        )}
      </RecordView>
      {editing !== null && (
        <ToothDialog personId={personId} tooth={editing} entry={entries.get(editing) ?? null} onClose={() => setEditing(null)} />
      )}
    </div>
  );
}

function ToothDialog({
  personId,
  tooth,
  entry,
  onClose,
}: {
  personId: EntityId;
  tooth: number;
  entry: ToothChartEntry | null;
  onClose: () => void;
}) {
  const qc = useQueryClient();
  const [state, setState] = useState<string>(entry?.state ?? "healthy");
  const [surfaces, setSurfaces] = useState(entry?.surfaces ?? "");
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`دندان ${toPersianDigits(tooth)} — ${toothName(tooth)}`}
      successMessage="چارت به‌روز شد"
      onSubmit={async () => {
        await apiRequest(`/dandan/patients/${encodeURIComponent(String(personId))}/chart/${tooth}`, {
          method: "PUT",
          body: { state, surfaces: cleanSurfaces(surfaces) },
        });
        await invalidateAfterWrite(qc, ...WRITE_KEYS);
      }}
    >
      <Field label="وضعیت">
        <Select value={state} onChange={(e) => setState(e.target.value)}>
          {TOOTH_STATES.map((s) => (
            <option key={s.value} value={s.value}>
              {s.label}
            </option>
          ))}
        </Select>
      </Field>
      <Field label="سطوح (M O D B L)">
        <Input dir="ltr" value={surfaces} onChange={(e) => setSurfaces(e.target.value)} />
      </Field>
    </FormDialog>
  );
}

function PlanList({ personId }: { personId: EntityId | null }) {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const plans = useQuery(dentalPlansQuery(personId));
  const [paying, setPaying] = useState<DentalPlan | null>(null);
  const [carrying, setCarrying] = useState(false);
  const [labBusy, setLabBusy] = useState<EntityId | null>(null);

  const moveLab = async (item: DentalPlanItem, to: "sent" | "received") => {
    setLabBusy(item.id);
    try {
      await apiRequest(`/dandan/items/${encodeURIComponent(String(item.id))}/lab`, { method: "POST", body: { to } });
      toast(to === "sent" ? "به لابراتوار ارسال شد" : "کار لابراتوار دریافت شد", "success");
      await invalidateAfterWrite(qc, ...WRITE_KEYS);
    } catch (error) {
      toast(errorText(error), "error");
    } finally {
      setLabBusy(null);
    }
  };

  const carryOut = async (item: DentalPlanItem) => {
    if (carrying) return;
    setCarrying(true);
    try {
      const answer = await apiRequest<{ number: number | string }>(`/dandan/items/${encodeURIComponent(String(item.id))}/done`, {
        method: "POST",
      });
      toast(`انجام شد — فاکتور ${toPersianDigits(answer?.number ?? "")}`, "success");
      await invalidateAfterWrite(qc, ...WRITE_KEYS);
    } catch (error) {
      toast(errorText(error), "error");
    } finally {
      setCarrying(false);
    }
  };

  return (
    <>
      <ListView query={plans} items={plans.data} empty={{ title: "طرح درمانی ثبت نشده" }}>
        {(list) => (
          <div className="space-y-4">
            {list.map((plan) => {
              const balance = rialsOrZero(plan.balance);
              return (
                <Card
                  key={plan.id}
                  title={
                    <span className="flex flex-wrap items-center gap-2">
                      {`طرح درمان ${toPersianDigits(plan.number)} — ${plan.patient}`}
                      {plan.status === "open" ? <Badge tone="blue">در جریان</Badge> : <Badge tone="green">درمان کامل</Badge>}
                    </span>
                  }
                  actions={
                    can("treasury.receive") &&
                    balance > 0n && (
                      <Button size="sm" aria-label={`پرداخت طرح ${toPersianDigits(plan.number)}`} onClick={() => setPaying(plan)}>
                        پرداخت
                      </Button>
                    )
                  }
                >
                  <p className="mb-3 text-sm" data-testid={`plan-summary-${plan.number}`}>
                    {"کل "}
                    <Money value={plan.total} />
                    {"، انجام‌شده "}
                    <Money value={plan.done} />
                    {"، پرداخت‌شده "}
                    <Money value={plan.paid} />
                    {"، "}
                    <strong>
                      {"مانده "}
                      <Money value={plan.balance} />
                    </strong>
                  </p>
                  <Table>
                    <thead>
                      <tr>
                        <Th>دندان</Th>
                        <Th>خدمت</Th>
                        <Th>تعرفه</Th>
                        <Th>لابراتوار</Th>
                        <Th>وضعیت</Th>
                        <Th />
                      </tr>
                    </thead>
                    <tbody>
                      {plan.items.map((item) => {
                        const done = item.status === "done";
                        const awaitingLab = item.lab !== null && item.labStatus !== "received";
                        return (
                          <tr key={item.id}>
                            <Td>{item.tooth === null ? "—" : toPersianDigits(item.tooth)}</Td>
                            <Td>{item.title}</Td>
                            <Td>
                              <Money value={item.price} />
                            </Td>
                            <Td>
                              {item.lab === null ? (
                                "—"
                              ) : (
                                <>
                                  <div>
                                    {`${item.lab}، `}
                                    <Money value={item.labFee} />
                                  </div>
                                  <div className="text-xs text-gray-500 dark:text-gray-400">
                                    {LAB_STATUS_LABELS[item.labStatus] ?? item.labStatus}
                                  </div>
                                </>
                              )}
                            </Td>
                            <Td>{done ? <Badge tone="green">انجام شد</Badge> : <Badge>در طرح</Badge>}</Td>
                            <Td>
                              {!done && (
                                <div className="flex flex-wrap gap-2">
                                  {item.lab !== null && item.labStatus === "none" && can("purchase.invoice.create") && (
                                    <Button
                                      size="sm"
                                      variant="secondary"
                                      loading={labBusy === item.id}
                                      onClick={() => void moveLab(item, "sent")}
                                    >
                                      ارسال به لابراتوار
                                    </Button>
                                  )}
                                  {item.labStatus === "sent" && can("purchase.invoice.create") && (
                                    <Button
                                      size="sm"
                                      variant="secondary"
                                      loading={labBusy === item.id}
                                      onClick={() => void moveLab(item, "received")}
                                    >
                                      دریافت از لابراتوار
                                    </Button>
                                  )}
                                  {can("sales.invoice.create") && (
                                    <Button size="sm" disabled={carrying || awaitingLab} onClick={() => void carryOut(item)}>
                                      انجام شد
                                    </Button>
                                  )}
                                </div>
                              )}
                            </Td>
                          </tr>
                        );
                      })}
                    </tbody>
                  </Table>
                  {plan.schedule.length > 0 && (
                    <div className="mt-3 flex flex-wrap gap-2">
                      {plan.schedule.map((due, i) => (
                        <Badge key={i} tone={INSTALMENT_TONES[due.state] ?? "neutral"}>
                          {joinParts([
                            `قسط ${toPersianDigits(i + 1)}`,
                            formatJalali(new Date(due.due), "d MMMM"),
                            formatMoney(rialsOrZero(due.amount)),
                          ])}
                        </Badge>
                      ))}
                    </div>
                  )}
                </Card>
              );
            })}
          </div>
        )}
      </ListView>
      {paying && (
        <SettleAndPost
          open
          onClose={() => setPaying(null)}
          total={rialsOrZero(paying.balance) > 0n ? rialsOrZero(paying.balance) : 0n}
          allowCredit={false}
          title={`پرداخت طرح درمان ${toPersianDigits(paying.number)}`}
          path={`/dandan/plans/${encodeURIComponent(String(paying.id))}/pay`}
          member="payments"
          success="پرداخت ثبت شد"
          invalidate={WRITE_KEYS}
        />
      )}
    </>
  );
}

interface PlanRow {
  tooth: string;
  item: Item | null;
  labFee: bigint | null;
  lab: Person | null;
  toState: string;
}

const emptyRow = (): PlanRow => ({ tooth: "", item: null, labFee: null, lab: null, toState: "" });

/** The tooth of a row: empty or 0 is none, letters are refused. */
function readTooth(text: string): { error: string } | { tooth: number | null } {
  const r = readTypedNumber(text, "plainCount");
  if (!r.ok) return { error: r.error };
  const tooth = digitsOnly(r.text);
  return { tooth: tooth === 0 ? null : tooth };
}

/** The instalment count: empty is 0, letters are refused. */
function readInstalments(text: string): { error: string } | { count: number } {
  const r = readTypedNumber(text, "plainCount");
  if (!r.ok) return { error: r.error };
  return { count: digitsOnly(r.text) };
}

function PlanDialog({ patient, onClose }: { patient: Person; onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const rows = useRowEditor<PlanRow>({ empty: emptyRow, isValid: (r) => r.item !== null });
  const [downPayment, setDownPayment] = useState<bigint | null>(null);
  const [countText, setCountText] = useState("3");
  const [firstDue, setFirstDue] = useState<IsoDate | null>(null);
  const [saving, setSaving] = useState(false);

  const teeth = rows.rows.map((r) => readTooth(r.tooth));
  const count = readInstalments(countText);
  const labFeeSet = (r: PlanRow) => r.labFee !== null && r.labFee !== 0n;
  const ready =
    rows.valid.length > 0 &&
    rows.rows.every((r) => !labFeeSet(r) || r.lab !== null) &&
    teeth.every((t) => !("error" in t)) &&
    "count" in count &&
    (count.count === 0 || firstDue !== null);
  const taking = downPayment !== null && downPayment !== 0n;

  const body: Record<string, unknown> = {
    personId: patient.id,
    items: rows.rows.flatMap((r, i) => {
      if (r.item === null) return [];
      const t = teeth[i];
      return [
        {
          tooth: "tooth" in t ? t.tooth : null,
          itemId: r.item.id,
          ...(r.labFee === null ? {} : { labFee: r.labFee.toString() }),
          labId: labFeeSet(r) && r.lab ? r.lab.id : null,
          toState: r.toState || null,
        },
      ];
    }),
    installmentN: "count" in count ? count.count : 0,
    firstDue: firstDue ? localNoonTimestamp(firstDue) : null,
  };
  const savedNotice = (answer: unknown) => `طرح درمان ${toPersianDigits((answer as { number?: unknown } | null)?.number ?? "")} ثبت شد`;

  // Without a down payment the plan is sent at once; no money changes hands.
  const sendPlain = () => {
    if (taking) return false;
    if (saving) return true;
    setSaving(true);
    void (async () => {
      try {
        const answer = await apiRequest("/dandan/plans", { method: "POST", body });
        toast(savedNotice(answer), "success");
        await invalidateAfterWrite(qc, ...WRITE_KEYS);
        onClose();
      } catch (error) {
        toast(errorText(error), "error");
      } finally {
        setSaving(false);
      }
    })();
    return true;
  };

  return (
    <SettleFormDialog
      wide
      title={`طرح درمان — ${patient.displayName}`}
      submitLabel={taking ? "دریافت پیش‌پرداخت و ثبت" : "ثبت"}
      submitDisabled={!ready}
      busy={saving}
      instead={sendPlain}
      onClose={onClose}
      settle={{
        title: "پیش‌پرداخت طرح درمان",
        total: downPayment ?? 0n,
        allowCredit: false,
        path: "/dandan/plans",
        body,
        member: "downPayment",
        success: savedNotice,
        invalidate: WRITE_KEYS,
      }}
    >
      <div className="space-y-2">
        {rows.rows.map((row, i) => {
          const n = toPersianDigits(i + 1);
          const first = i === 0;
          const t = teeth[i];
          return (
            <div key={rows.keys[i]} className="flex flex-wrap items-end gap-2">
              <Field label={first ? "دندان (FDI)" : undefined} error={"error" in t ? t.error : undefined} className="w-24">
                <Input
                  aria-label={`دندان ردیف ${n}`}
                  inputMode="numeric"
                  value={row.tooth}
                  onChange={(e) => rows.update(i, { tooth: e.target.value })}
                />
              </Field>
              <Field label={first ? "خدمت" : undefined} className="min-w-48 flex-1">
                <ItemPicker label={`خدمت ردیف ${n}`} kind="service" value={row.item} onChange={(item) => rows.update(i, { item })} />
              </Field>
              <Field label={first ? "هزینه لابراتوار" : undefined} className="w-36">
                <MoneyInput aria-label={`هزینه لابراتوار ردیف ${n}`} value={row.labFee} onValueChange={(labFee) => rows.update(i, { labFee })} />
              </Field>
              {labFeeSet(row) && (
                <Field label={first ? "لابراتوار" : undefined} className="min-w-40">
                  <PersonPicker label={`لابراتوار ردیف ${n}`} value={row.lab} onChange={(lab) => rows.update(i, { lab })} />
                </Field>
              )}
              <Field label={first ? "وضعیت پس از درمان" : undefined}>
                <Select aria-label={`وضعیت پس از درمان ردیف ${n}`} value={row.toState} onChange={(e) => rows.update(i, { toState: e.target.value })}>
                  <option value="">—</option>
                  {TOOTH_STATES.map((s) => (
                    <option key={s.value} value={s.value}>
                      {s.label}
                    </option>
                  ))}
                </Select>
              </Field>
              <RowRemoveButton rows={rows} index={i} />
            </div>
          );
        })}
        <Button variant="secondary" size="sm" onClick={rows.add}>
          <Plus className="size-4" aria-hidden />
          ردیف
        </Button>
      </div>
      <div className="grid gap-3 md:grid-cols-3">
        <Field label="پیش‌پرداخت">
          <MoneyInput value={downPayment} onValueChange={setDownPayment} />
        </Field>
        <Field label="تعداد قسط" error={"error" in count ? count.error : undefined}>
          <Input inputMode="numeric" value={countText} onChange={(e) => setCountText(e.target.value)} />
        </Field>
        <Field label="سررسید قسط اول">
          <DateInput value={firstDue} onValueChange={setFirstDue} />
        </Field>
      </div>
    </SettleFormDialog>
  );
}
