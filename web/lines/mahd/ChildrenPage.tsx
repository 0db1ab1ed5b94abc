"use client";

import { useState } from "react";
import { Plus, Send } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  LineGate,
  ListView,
  PageHeader,
  Table,
  TableHead,
  Td,
  lazyDialog,
  useBusyAction,
  usePreloadWhenIdle,
  useToast,
} from "@/frame/ui";
import { currentJalaliMonth, toPersianDigits } from "@/framework/value";
import { MEALS, MOODS, type ChildRecord, type DailyReport } from "./model";
import { WRITES, mahdChildrenQuery } from "./queries";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.MAHD_LINE);

export { AGE_GROUPS, MEALS, MOODS } from "./model";
export type { DailyReport, ChildRecord } from "./model";

// The dialogs come once the page is idle, or when first opened.
const ChildDialog = lazyDialog(() => import("./ChildDialogs").then((m) => m.ChildDialog));
const ReportDialog = lazyDialog(() => import("./ChildDialogs").then((m) => m.ReportDialog));

export { MAHD_CHILDREN_KEY } from "./queries";

const muted = "text-xs text-gray-500 dark:text-gray-400";

/** The list's text for today's report. */
export function reportText(report: DailyReport | null): string {
  if (!report) return "—";
  if (!report.present) return "غایب";
  return `${MEALS[report.meal] ?? report.meal}، خواب ${toPersianDigits(report.napMin)} دقیقه، ${MOODS[report.mood] ?? report.mood}`;
}

export function ChildrenPage() {
  return (
    <LineGate line={loadLine}>
      <Children />
    </LineGate>
  );
}

function Children() {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [registering, setRegistering] = useState(false);
  const [reporting, setReporting] = useState<ChildRecord | null>(null);
  const list = useQuery(mahdChildrenQuery());
  usePreloadWhenIdle(ChildDialog, ReportDialog);
  const now = currentJalaliMonth();
  const mayEdit = can("persons.update");

  const sendReports = () =>
    run("send", async () => {
      const answer = await apiRequest<{ reports: number; sent: number }>("/mahd/reports/send", { method: "POST" });
      if ((answer?.reports ?? 0) > 0) toast(`${toPersianDigits(answer?.sent ?? 0)} گزارش برای والدین ارسال شد`, "success");
      else toast("گزارش ارسال‌نشده‌ای نیست", "info");
      await invalidateAfterWrite(qc, ...WRITES);
    });

  const billMonth = () =>
    run("bill", async () => {
      const answer = await apiRequest<{ families: number }>("/mahd/bills", {
        method: "POST",
        body: { year: now.year, month: now.month },
      });
      const families = answer?.families ?? 0;
      if (families > 0) toast(`شهریه ${toPersianDigits(families)} خانواده صادر شد`, "success");
      else toast("شهریه این ماه قبلاً صادر شده است", "info");
    });

  return (
    <div className="space-y-4">
      <PageHeader
        title="کودکان و گزارش روزانه"
        description={`گزارش روزانه به والدین و شهریه ماه ${toPersianDigits(now.month)}/${toPersianDigits(now.year)}`}
        actions={
          <div className="flex flex-wrap gap-2">
            {mayEdit && (
              <Button variant="secondary" loading={busy === "send"} disabled={busy !== null} onClick={() => void sendReports()}>
                <Send className="size-4" aria-hidden /> ارسال گزارش‌ها
              </Button>
            )}
            {can("sales.invoice.create") && (
              <Button variant="secondary" loading={busy === "bill"} disabled={busy !== null} onClick={() => void billMonth()}>
                صدور شهریه ماه
              </Button>
            )}
            {mayEdit && (
              <Button onClick={() => setRegistering(true)}>
                <Plus className="size-4" aria-hidden /> کودک
              </Button>
            )}
          </div>
        }
      />
      <Card>
        <ListView query={list} items={list.data} empty={{ title: "کودکی ثبت نشده", action: mayEdit ? { label: "ثبت کودک", onClick: () => setRegistering(true) } : undefined }}>
          {(rows) => (
            <Table>
              <TableHead columns={["کودک", "ولی", "نکات", "گزارش امروز", ""]} />
              <tbody>
                {rows.map((c) => (
                  <tr key={c.id} data-testid={`child-${c.id}`}>
                    <Td>
                      <div>{c.name}</div>
                      <div className={muted}>{c.transport ? `${c.groupLabel}، سرویس` : c.groupLabel}</div>
                    </Td>
                    <Td>
                      <div>{c.parent}</div>
                      {c.mobile && (
                        <div className={muted} dir="ltr">
                          <Code kind="phone">{c.mobile}</Code>
                        </div>
                      )}
                    </Td>
                    <Td>
                      {c.allergies && <Badge tone="red">{`حساسیت: ${c.allergies}`}</Badge>}
                      {c.pickups && <div className={muted}>{`تحویل: ${c.pickups}`}</div>}
                    </Td>
                    <Td>
                      <span>{reportText(c.today)}</span>
                      {c.today?.sent && (
                        <span className="ms-2">
                          <Badge tone="green">ارسال شد</Badge>
                        </span>
                      )}
                    </Td>
                    <Td>
                      {mayEdit && !c.today?.sent && (
                        <Button size="sm" variant="secondary" aria-label={`گزارش ${c.name}`} onClick={() => setReporting(c)}>
                          گزارش
                        </Button>
                      )}
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {registering && <ChildDialog onClose={() => setRegistering(false)} />}
      {reporting && <ReportDialog child={reporting} onClose={() => setReporting(null)} />}
    </div>
  );
}
