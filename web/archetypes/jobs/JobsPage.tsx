"use client";

import { useState } from "react";
import { keepPreviousData, useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  Input,
  ListView,
  Money,
  PageHeader,
  StatusFilter,
  Table,
  TableHead,
  Td,
  jalaliText,
  monthStartIso,
  todayIso,
  useBusyAction,
  useToast,
  type BadgeTone,
  EmptyState,
  lazyDialog,
  lazyPiece,
  usePreloadWhenIdle,
  PageAction,
} from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import type { EntityId } from "@/shared/vocabulary";
import { JOB_STATUS_MAP, REMINDER_DAYS, jobCustomerName, readJobSettings, type JobCard, type JobSettings, type ServiceReminder } from "./model";
import { jobCommissionsQuery, jobListQuery, jobRemindersQuery, jobSettingsQuery, sendJobReminders } from "./queries";

/** The badge of a card's stage: neutral once delivered, green at the last stage, amber on the way. */
function stageTone(job: JobCard, settings: JobSettings): BadgeTone {
  if (job.status === "delivered") return "neutral";
  return settings.stages.length > 0 && job.stage === settings.stages[settings.stages.length - 1] ? "green" : "amber";
}

// The intake form and a card's detail come when first opened (or once the page is idle), not with the list.
const IntakeDialog = lazyDialog(() => import("./IntakeDialog").then((m) => m.IntakeDialog));
const JobCardPanel = lazyPiece(() => import("./JobCardPanel").then((m) => m.JobCardPanel));

function JobList({
  settings,
  selected,
  onSelect,
  onNew,
}: {
  settings: JobSettings;
  selected: EntityId | null;
  onSelect: (id: EntityId) => void;
  onNew: () => void;
}) {
  const [status, setStatus] = useState("open");
  const [search, setSearch] = useState("");
  const list = useQuery({ ...jobListQuery(status, search), placeholderData: keepPreviousData });

  return (
    <Card
      title="کارت‌های کار"
      actions={
        <div className="flex gap-2">
          <Input
            aria-label="جستجوی کارت کار"
            placeholder={settings.plate ? "پلاک یا شرح" : "جستجو"}
            value={search}
            onChange={(e) => setSearch(e.target.value)}
          />
          <StatusFilter label="وضعیت کارت‌ها" map={JOB_STATUS_MAP} value={status} onChange={setStatus} />
        </div>
      }
    >
      <ListView query={list} items={list.data} empty={{ title: "کارت کاری نیست", action: { label: "پذیرش جدید", onClick: onNew } }}>
        {(rows) => (
          <Table>
            <TableHead columns={["شماره", settings.subjectLabel, "مشتری", "مرحله", "جمع"]} />
            <tbody>
              {rows.map((job) => (
                <tr
                  key={String(job.id)}
                  className={
                    String(job.id) === String(selected)
                      ? "cursor-pointer bg-gray-100 dark:bg-gray-800"
                      : "cursor-pointer hover:bg-gray-50 dark:hover:bg-gray-800"
                  }
                  aria-selected={String(job.id) === String(selected)}
                  tabIndex={0}
                  onClick={() => onSelect(job.id)}
                  onKeyDown={(e) => {
                    if (e.key === "Enter") onSelect(job.id);
                  }}
                >
                  <Td>{toPersianDigits(job.number)}</Td>
                  <Td>
                    <div>{job.subject}</div>
                    {job.subjectKey && (
                      <div className="text-xs text-gray-600 dark:text-gray-400">
                        {settings.plate ? job.subjectKey : <Code>{job.subjectKey}</Code>}
                      </div>
                    )}
                  </Td>
                  <Td>{jobCustomerName(job)}</Td>
                  <Td>
                    <Badge tone={stageTone(job, settings)}>{job.stage}</Badge>
                  </Td>
                  <Td>
                    <Money value={job.totals?.total} />
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
    </Card>
  );
}

/** "<subject> <key> — <customer> — <date>", then " / <km> کیلومتر"; a date or distance the reminder lacks is left out. */
function reminderText(r: ServiceReminder): string {
  const parts = [`${r.subject} ${r.subjectKey ?? ""}`.trim(), r.person?.displayName ?? ""];
  if (r.nextDueDate) parts.push(jalaliText(r.nextDueDate));
  const km = r.nextDueKm === null || r.nextDueKm === undefined || r.nextDueKm === "" ? "" : ` / ${toPersianDigits(r.nextDueKm)} کیلومتر`;
  return parts.filter((p) => p !== "").join(" — ") + km;
}

function RemindersCard() {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const reminders = useQuery(jobRemindersQuery());
  const pending = (reminders.data ?? []).some((r) => !r.remindedAt);

  const send = () =>
    run("send", async () => {
      const { sent } = await sendJobReminders(qc, { days: REMINDER_DAYS });
      toast(`${toPersianDigits(sent)} یادآور ارسال شد`, "success");
    });

  return (
    <Card
      title="یادآور سرویس بعدی (۱۴ روز)"
      actions={
        pending && (
          <Button size="sm" variant="outline" loading={busy === "send"} onClick={() => void send()}>
            ارسال پیامک یادآور
          </Button>
        )
      }
    >
      <ListView query={reminders} items={reminders.data} empty={{ title: "سرویسی نزدیک نیست" }}>
        {(rows) => (
          <ul className="space-y-1 text-sm">
            {rows.map((r) => (
              <li key={String(r.id)} className="flex flex-wrap items-center gap-2">
                <span>{reminderText(r)}</span>
                {r.remindedAt && <Badge tone="green">یادآوری شد</Badge>}
              </li>
            ))}
          </ul>
        )}
      </ListView>
    </Card>
  );
}

function CommissionsCard() {
  const [range] = useState(() => ({ from: monthStartIso(), to: todayIso() }));
  const commissions = useQuery(jobCommissionsQuery(range));
  return (
    <Card title="پورسانت تکنسین‌ها (ماه جاری)">
      <ListView query={commissions} items={commissions.data} empty={{ title: "هنوز اجرتی تحویل نشده" }}>
        {(rows) => (
          <Table>
            <TableHead columns={["تکنسین", "کارت", "اجرت", "پورسانت"]} />
            <tbody>
              {rows.map((c) => (
                <tr key={String(c.technicianId)}>
                  <Td>{c.name}</Td>
                  <Td>{toPersianDigits(c.jobs)}</Td>
                  <Td>
                    <Money value={c.labor} />
                  </Td>
                  <Td>
                    <Money value={c.commission} />
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
    </Card>
  );
}

export function JobsPage() {
  const { can } = useSession();
  const settingsQuery = useQuery(jobSettingsQuery());
  const settings = readJobSettings(settingsQuery.data);
  const [intake, setIntake] = useState(false);
  const [selected, setSelected] = useState<EntityId | null>(null);
  usePreloadWhenIdle(JobCardPanel);

  return (
    <div className="space-y-4">
      <PageHeader
        title={`پذیرش و کارت کار ${settings.subjectLabel}`}
        description="پذیرش، مراحل کار با پیامک به مشتری، قطعه و اجرت، تحویل با فاکتور و یادآور سرویس بعدی"
        actions={<PageAction onClick={() => setIntake(true)}>پذیرش جدید</PageAction>}
      />
      <div className="grid gap-4 lg:grid-cols-2">
        <JobList settings={settings} selected={selected} onSelect={setSelected} onNew={() => setIntake(true)} />
        {selected === null ? (
          <Card title="جزئیات کارت">
            <EmptyState title="یک کارت را انتخاب کنید." />
          </Card>
        ) : (
          <JobCardPanel key={String(selected)} jobId={selected} />
        )}
      </div>
      <div className="grid gap-4 lg:grid-cols-2">
        <RemindersCard />
        {can("reports.sales") && <CommissionsCard />}
      </div>
      <IntakeDialog open={intake} onClose={() => setIntake(false)} settings={settings} onCreated={setSelected} />
    </div>
  );
}
