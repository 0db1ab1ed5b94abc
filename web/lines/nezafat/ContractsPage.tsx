"use client";

import { useState } from "react";
import { Plus } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  LineGate,
  ListView,
  Money,
  PageHeader,
  Table,
  TableHead,
  Td,
  useBusyAction,
  useToast,
  lazyDialog,
  usePreloadWhenIdle,
  PageAction,
} from "@/frame/ui";
import { currentJalaliMonth, formatJalali, formatMoney, joinParts, toPersianDecimal, toPersianDigits, serviceRialOrZero } from "@/framework/value";
import { usePayout } from "@/archetypes/shared/lineKit";
import {
  CLEANING_CONTRACTS_KEY,
  CLEANING_VISITS_KEY,
  CLEANING_WORKERS_KEY,
  cleaningContractsQuery,
  cleaningVisitsQuery,
  cleaningWorkersQuery,
  workerPayoutSettlement,
  runContractMonth,
  skipVisit,
} from "./queries";
import { type CleaningContract, type CleaningVisit, type CleaningWorker, weekdayNames } from "./model";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.NEZAFAT_LINE);

// The dialogs come once the page is idle, or when first opened.
const ContractDialog = lazyDialog(() => import("./ContractDialogs").then((m) => m.ContractDialog));
const VisitDialog = lazyDialog(() => import("./ContractDialogs").then((m) => m.VisitDialog));

export { WEEKDAYS, weekdayNames, readHours, type CleaningBilling, type CleaningContract, type CleaningVisit, type CleaningWorker } from "./model";
export { CLEANING_CONTRACTS_KEY } from "./queries";
export { CLEANING_VISITS_KEY } from "./queries";
export { CLEANING_WORKERS_KEY } from "./queries";

const WINDOW_MS = 1_209_600_000;
const muted = "text-xs text-gray-600 dark:text-gray-400";

/** The visits shown: from local midnight three days ago, for fourteen days. */
export function visitWindow(now = new Date()): { from: string; to: string } {
  const start = new Date(now);
  start.setHours(0, 0, 0, 0);
  start.setDate(start.getDate() - 3);
  return { from: start.toISOString(), to: new Date(start.getTime() + WINDOW_MS).toISOString() };
}


export function ContractsPage() {
  return (
    <LineGate line={loadLine}>
      <Contracts />
    </LineGate>
  );
}

function Contracts() {
  const { can } = useSession();
  const writes = can("sales.invoice.create");
  const [creating, setCreating] = useState(false);
  usePreloadWhenIdle(ContractDialog, VisitDialog);
  const { year, month } = currentJalaliMonth();
  return (
    <div className="space-y-4">
      <PageHeader
        title="قراردادها و اعزام"
        description={`برنامه، اعزام نیرو و صورت‌حساب ماه ${toPersianDigits(month)}/${toPersianDigits(year)}`}
        actions={
          writes ? (
            <PageAction onClick={() => setCreating(true)}>
              <Plus className="size-4" aria-hidden />
              قرارداد
            </PageAction>
          ) : null
        }
      />
      <ContractsCard writes={writes} onNew={() => setCreating(true)} />
      <VisitsCard writes={writes} />
      <WorkersCard />
      {creating && <ContractDialog onClose={() => setCreating(false)} />}
    </div>
  );
}

function ContractsCard({ writes, onNew }: { writes: boolean; onNew: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const contracts = useQuery(cleaningContractsQuery());

  const act = (c: CleaningContract, what: "plan" | "bill") =>
    run(`${what}-${String(c.id)}`, async () => {
      const answer = await runContractMonth(qc, c.id, what, currentJalaliMonth());
      toast(
        what === "plan"
          ? `${toPersianDigits(answer.created ?? 0)} مراجعه به برنامه اضافه شد`
          : `صورت‌حساب صادر شد — فاکتور ${toPersianDigits(answer.number ?? "")}`,
        "success",
      );
    });

  return (
    <Card title="قراردادهای فعال">
      <ListView query={contracts} items={contracts.data} empty={{ title: "قراردادی نیست", action: writes ? { label: "قرارداد", onClick: onNew } : undefined }}>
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
                        ? joinParts([`${toPersianDigits(last.month)}/${toPersianDigits(last.year)}`, formatMoney(serviceRialOrZero(last.amount))])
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
      await skipVisit(qc, v.id);
      toast("مراجعه لغو شد", "success");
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
                          <div className={muted}>دستمزد {formatMoney(serviceRialOrZero(v.wages))}</div>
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
                          <Button size="sm" context={`${v.customer} ${day}`} onClick={() => setRecording(v)}>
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
    write: workerPayoutSettlement,
    success: "دستمزد پرداخت شد",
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
