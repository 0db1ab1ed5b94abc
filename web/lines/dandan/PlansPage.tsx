"use client";

import { useState } from "react";
import { Plus } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { errorText } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Field,
  LineGate,
  ListView,
  Money,
  PageHeader,
  RecordView,
  Table,
  Td,
  cn,
  useToast,
  lazyDialog,
  usePreloadWhenIdle,
  PageAction,
  TableHead,
} from "@/frame/ui";
import { PersonPicker, type EntityId, type Person } from "@/shared/lookups";
import { formatJalali, formatMoney, joinParts, toPersianDigits, serviceRialOrZero } from "@/framework/value";
import {
  carryOutTreatment,
  dentalPlansQuery,
  moveLabWork,
  toothChartQuery,
  type DentalPlan,
  type DentalPlanItem,
  type InstalmentDue,
  type ToothChartEntry,
  planPaymentSettlement,
} from "./queries";
import { INSTALMENT_TONES, LAB_STATUS_LABELS, TOOTH_STATES, chartRows, toothName, toothState } from "./model";
import { LazySettleAndPost } from "@/shared/settlement";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.DANDAN_LINE);

export type { DentalPlan, DentalPlanItem, InstalmentDue, ToothChartEntry };

// The dialogs come once the page is idle, or when first opened.
const PlanDialog = lazyDialog(() => import("./PlanDialogs").then((m) => m.PlanDialog));
const ToothDialog = lazyDialog(() => import("./PlanDialogs").then((m) => m.ToothDialog));
const PayDialog = LazySettleAndPost;

export function PlansPage() {
  return (
    <LineGate line={loadLine}>
      <Plans />
    </LineGate>
  );
}

function Plans() {
  const { can } = useSession();
  const [patient, setPatient] = useState<Person | null>(null);
  const [creating, setCreating] = useState(false);
  usePreloadWhenIdle(PlanDialog, ToothDialog, PayDialog);

  return (
    <div className="space-y-4">
      <PageHeader
        title="چارت و طرح درمان"
        description="چارت دندان FDI، طرح درمان چندجلسه‌ای، اقساط و لابراتوار"
        actions={
          patient &&
          can("sales.invoice.create") && (
            <PageAction onClick={() => setCreating(true)}>
              <Plus className="size-4" aria-hidden />
              طرح درمان
            </PageAction>
          )
        }
      />
      <Card>
        <Field label="بیمار">
          <PersonPicker label="بیمار" placeholder="جستجوی بیمار…" value={patient} onChange={setPatient} />
        </Field>
        {patient && <Chart key={patient.id} personId={patient.id} />}
      </Card>
      <PlanList personId={patient?.id ?? null} onNew={patient && can("sales.invoice.create") ? () => setCreating(true) : undefined} />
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

function PlanList({ personId, onNew }: { personId: EntityId | null; onNew?: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const plans = useQuery(dentalPlansQuery(personId));
  const [paying, setPaying] = useState<DentalPlan | null>(null);
  const [carrying, setCarrying] = useState(false);
  const [labBusy, setLabBusy] = useState<EntityId | null>(null);

  const moveLab = async (item: DentalPlanItem, to: "sent" | "received") => {
    setLabBusy(item.id);
    try {
      await moveLabWork(qc, item.id, to);
      toast(to === "sent" ? "به لابراتوار ارسال شد" : "کار لابراتوار دریافت شد", "success");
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
      const answer = await carryOutTreatment(qc, item.id);
      toast(`انجام شد — فاکتور ${toPersianDigits(answer?.number ?? "")}`, "success");
    } catch (error) {
      toast(errorText(error), "error");
    } finally {
      setCarrying(false);
    }
  };

  return (
    <>
      <ListView
        query={plans}
        items={plans.data}
        empty={{
          title: "طرح درمانی ثبت نشده",
          // A plan is made for a patient: without one, the way forward is to choose one.
          description: personId === null ? "برای ثبت طرح درمان، ابتدا بیمار را انتخاب کنید." : undefined,
          action: onNew ? { label: "طرح درمان", onClick: onNew } : undefined,
        }}
      >
        {(list) => (
          <div className="space-y-4">
            {list.map((plan) => (
              <PlanCard
                key={plan.id}
                plan={plan}
                labBusy={labBusy}
                carrying={carrying}
                onPay={() => setPaying(plan)}
                onMoveLab={(item, to) => void moveLab(item, to)}
                onCarryOut={(item) => void carryOut(item)}
              />
            ))}
          </div>
        )}
      </ListView>
      {paying && (
        <PayDialog
          open
          onClose={() => setPaying(null)}
          total={serviceRialOrZero(paying.balance) > 0n ? serviceRialOrZero(paying.balance) : 0n}
          allowCredit={false}
          title={`پرداخت طرح درمان ${toPersianDigits(paying.number)}`}
          write={planPaymentSettlement(paying.id)}
          success="پرداخت ثبت شد"
        />
      )}
    </>
  );
}

/** One plan: its figures, its treatments with their lab and done steps, and its instalments. */
function PlanCard({
  plan,
  labBusy,
  carrying,
  onPay,
  onMoveLab,
  onCarryOut,
}: {
  plan: DentalPlan;
  labBusy: EntityId | null;
  carrying: boolean;
  onPay: () => void;
  onMoveLab: (item: DentalPlanItem, to: "sent" | "received") => void;
  onCarryOut: (item: DentalPlanItem) => void;
}) {
  const { can } = useSession();
  const balance = serviceRialOrZero(plan.balance);
  return (
    <Card
      title={
        <span className="flex flex-wrap items-center gap-2">
          {`طرح درمان ${toPersianDigits(plan.number)} — ${plan.patient}`}
          {plan.status === "open" ? <Badge tone="blue">در جریان</Badge> : <Badge tone="green">درمان کامل</Badge>}
        </span>
      }
      actions={
        can("treasury.receive") &&
        balance > 0n && (
          <Button size="sm" aria-label={`پرداخت طرح ${toPersianDigits(plan.number)}`} onClick={onPay}>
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
        <TableHead columns={["دندان", "خدمت", "تعرفه", "لابراتوار", "وضعیت", ""]} />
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
                      <div className="text-xs text-gray-500 dark:text-gray-400">{LAB_STATUS_LABELS[item.labStatus] ?? item.labStatus}</div>
                    </>
                  )}
                </Td>
                <Td>{done ? <Badge tone="green">انجام شد</Badge> : <Badge>در طرح</Badge>}</Td>
                <Td>
                  {!done && (
                    <div className="flex flex-wrap gap-2">
                      {item.lab !== null && item.labStatus === "none" && can("purchase.invoice.create") && (
                        <Button size="sm" variant="secondary" loading={labBusy === item.id} onClick={() => onMoveLab(item, "sent")}>
                          ارسال به لابراتوار
                        </Button>
                      )}
                      {item.labStatus === "sent" && can("purchase.invoice.create") && (
                        <Button size="sm" variant="secondary" loading={labBusy === item.id} onClick={() => onMoveLab(item, "received")}>
                          دریافت از لابراتوار
                        </Button>
                      )}
                      {can("sales.invoice.create") && (
                        <Button size="sm" disabled={carrying || awaitingLab} onClick={() => onCarryOut(item)}>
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
              {joinParts([`قسط ${toPersianDigits(i + 1)}`, formatJalali(new Date(due.due), "d MMMM"), formatMoney(serviceRialOrZero(due.amount))])}
            </Badge>
          ))}
        </div>
      )}
    </Card>
  );
}

