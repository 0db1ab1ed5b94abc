"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  type BadgeTone,
  Button,
  Card,
  lazyDialog,
  ListView,
  Money,
  PageAction,
  PageHeader,
  Table,
  TableHead,
  Td,
  thresholdTone,
  useBusyAction,
  usePreloadWhenIdle,
  useToast,
} from "@/frame/ui";
import { usePayout } from "@/archetypes/shared/lineKit";
import { toPersianDigits } from "@/framework/value";
import { type ProjectStaff, type ServiceProject } from "./model";
import {
  billProject,
  projectsWritten,
  SP_PROJECTS_KEY,
  SP_STAFF_KEY,
  spEntriesKey,
  spProjectsQuery,
  spStaffQuery,
  staffPayoutSettlement,
} from "./queries";

export { readHours } from "./model";
export type { ServiceProject, ProjectStaff, TimeEntry } from "./model";

// The dialogs come once the page is idle, or when first opened.
const NewProjectDialog = lazyDialog(() => import("./ProjectDialogs").then((m) => m.NewProjectDialog));
const EntryDialog = lazyDialog(() => import("./ProjectDialogs").then((m) => m.EntryDialog));
const EntriesDialog = lazyDialog(() => import("./ProjectDialogs").then((m) => m.EntriesDialog));

export { SP_PROJECTS_KEY, SP_STAFF_KEY, spEntriesKey };

/** The budget badge's tone: red above 100 %, amber above 80 %, else grey. */
export function budgetTone(pct: number): BadgeTone {
  return thresholdTone(pct, [{ above: 100, tone: "red" }, { above: 80, tone: "amber" }], "neutral");
}

function StaffCard() {
  const staff = useQuery(spStaffQuery());
  const payout = usePayout<ProjectStaff>({
    owed: (s) => s.owed,
    title: (s) => `تسویه ${s.name}`,
    write: staffPayoutSettlement,
    success: "پرداخت ثبت شد",
  });
  return (
    <Card title="کارکنان">
      <ListView query={staff} items={staff.data} empty={{ title: "کارکردی ثبت نشده", description: "کارکرد هر نفر را با «ثبت کارکرد» در ردیف پروژه ثبت کنید." }}>
        {(rows) => (
          <Table>
            <TableHead columns={["فرد", "ساعت", "طلب", null]} />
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
  usePreloadWhenIdle(NewProjectDialog, EntryDialog, EntriesDialog);

  const bill = (p: ServiceProject) =>
    run("bill", async () => {
      const { number } = await billProject(p.id);
      toast(`صورت‌حساب صادر شد — فاکتور ${toPersianDigits(number)}`, "success");
      await projectsWritten(qc);
    });

  return (
    <div className="space-y-4">
      <PageHeader
        title="پروژه‌ها و کارکرد"
        description="کارکرد ساعتی، صورت‌حساب زمان‌محور و سود و زیان هر پروژه"
        actions={writes ? <PageAction onClick={() => setOpen({ kind: "new" })}>+ پروژه</PageAction> : null}
      />
      <Card>
        <ListView query={projects} items={projects.data} empty={{ title: "پروژه‌ای نیست", action: writes ? { label: "پروژه جدید", onClick: () => setOpen({ kind: "new" }) } : undefined }}>
          {(rows) => (
            <Table>
              <TableHead columns={["پروژه", "ساعت", "صورت‌حساب‌شده", "صورت‌حساب‌نشده", "هزینه", "سود", null]} />
              <tbody>
                {rows.map((p) => (
                  <tr key={String(p.id)}>
                    <Td>
                      <div className="font-medium">{p.title}</div>
                      <div className="text-xs text-gray-500 dark:text-gray-400">{p.customer}</div>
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
                      <div className="text-xs text-gray-500 dark:text-gray-400">{toPersianDigits(p.unbilledHours)} ساعت</div>
                    </Td>
                    <Td>
                      <Money value={p.cost} />
                    </Td>
                    <Td>
                      <Money value={p.profit} colored />
                      {p.marginPct !== null && p.marginPct !== undefined && (
                        <div className="text-xs text-gray-500 dark:text-gray-400">{toPersianDigits(p.marginPct)}٪</div>
                      )}
                    </Td>
                    <Td>
                      <div className="flex flex-wrap gap-1">
                        {writes && (
                          <Button size="sm" variant="outline" context={p.title} onClick={() => setOpen({ kind: "entry", project: p })}>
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
