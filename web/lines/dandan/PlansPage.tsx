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
  LineGate,
  ListView,
  Money,
  PageHeader,
  RecordView,
  Table,
  Td,
  Th,
  cn,
  useToast,
  lazyDialog,
  usePreloadWhenIdle,
  PageAction,
} from "@/frame/ui";
import { PersonPicker, type EntityId, type Person } from "@/shared/lookups";
import { formatJalali, formatMoney, joinParts, toPersianDigits } from "@/framework/value";
import { rialsOrZero } from "@/archetypes/shared/lineKit";
import {
  WRITE_KEYS,
  dentalPlansQuery,
  toothChartQuery,
  type DentalPlan,
  type DentalPlanItem,
  type InstalmentDue,
  type ToothChartEntry,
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
      <ListView query={plans} items={plans.data} empty={{ title: "طرح درمانی ثبت نشده", action: onNew ? { label: "طرح درمان", onClick: onNew } : undefined }}>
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
        <PayDialog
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

