"use client";

import { useState } from "react";
import Link from "next/link";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Button,
  Card,
  cn,
  lazyDialog,
  ListView,
  Money,
  PageHeader,
  Select,
  Table,
  Td,
  useBusyAction,
  usePreloadWhenIdle,
  TableHead,
} from "@/frame/ui";
import { formatJalali, toPersianDigits } from "@/framework/value";
import { isOverdue, STAGE_LABELS, STAGES, type Activity, type Opportunity } from "./model";
import { completeActivity, myActivitiesQuery, opportunitiesQuery, rfmQuery } from "./queries";

// The opportunity form comes once the pipeline is idle, or when first opened.
const OpportunityDialog = lazyDialog(() => import("./OpportunityDialog").then((m) => m.OpportunityDialog));

const link = "text-blue-700 hover:underline dark:text-blue-300";
const TABS = [
  ["mine", "پیگیری‌های من"],
  ["pipeline", "فرصت‌های فروش"],
  ["rfm", "تحلیل RFM"],
] as const;
type Tab = (typeof TABS)[number][0];

export function CrmPage() {
  const [tab, setTab] = useState<Tab>("mine");
  return (
    <div>
      <PageHeader
        title="مدیریت ارتباط با مشتری"
        description="پیگیری‌ها و یادآورها، فرصت‌های فروش و تحلیل RFM مشتریان"
        actions={
          <div className="flex gap-2">
            <Link href="/crm/club">
              <Button variant="outline">باشگاه و کارت هدیه</Button>
            </Link>
            <Link href="/crm/campaigns">
              <Button variant="outline">پیامک هدفمند و نظرسنجی</Button>
            </Link>
          </div>
        }
      />
      <div role="tablist" className="mb-3 flex gap-2">
        {TABS.map(([key, label]) => (
          <Button key={key} role="tab" aria-selected={tab === key} variant={tab === key ? "primary" : "ghost"} onClick={() => setTab(key)}>
            {label}
          </Button>
        ))}
      </div>
      {tab === "mine" && <MyFollowUps />}
      {tab === "pipeline" && <Pipeline />}
      {tab === "rfm" && <Rfm />}
    </div>
  );
}

function MyFollowUps() {
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const q = useQuery(myActivitiesQuery());
  const done = (a: Activity) =>
    void run("done", async () => {
      await completeActivity(qc, a.id);
      return "انجام شد";
    });
  const now = Date.now();
  return (
    <Card>
      <ListView
        query={q}
        items={q.data}
        empty={{ title: "کار بازی ندارید", description: "از پرونده هر مشتری می‌توانید یادآور و پیگیری ثبت کنید" }}
      >
        {(rows) => (
          <Table>
            <TableHead columns={["موعد", "مشتری", "موضوع", ""]} />
            <tbody>
              {rows.map((a) => (
                <tr key={a.id}>
                  <Td className={cn(isOverdue(a.dueAt, now) && "text-red-600 dark:text-red-400")}>{a.dueAt ? formatJalali(a.dueAt) : "—"}</Td>
                  <Td>
                    <Link className={link} href={`/crm/customer?id=${a.personId}`}>
                      {a.person?.displayName ?? ""}
                    </Link>
                  </Td>
                  <Td>
                    <div>{a.subject}</div>
                    {a.body && <div className="text-xs text-gray-500 dark:text-gray-400">{a.body}</div>}
                  </Td>
                  <Td>
                    <Button size="sm" variant="outline" disabled={busy !== null} onClick={() => done(a)}>
                      انجام شد
                    </Button>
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

export function useOpportunities() {
  return useQuery(opportunitiesQuery());
}

function Pipeline() {
  const { can } = useSession();
  const q = useOpportunities();
  const [open, setOpen] = useState<Opportunity | "new" | null>(null);
  usePreloadWhenIdle(OpportunityDialog);
  const data = q.data;
  return (
    <Card
      title={
        data && (
          <>
            پیش‌بینی وزنی فروش: <Money value={data.weighted} />
          </>
        )
      }
      actions={can("crm.manage") && <Button onClick={() => setOpen("new")}>فرصت جدید</Button>}
    >
      <ListView query={q} items={data ? [data] : undefined} empty={{ title: "" }}>
        {([d]) => (
          <div className="grid grid-cols-2 gap-3 md:grid-cols-3 xl:grid-cols-6">
            {STAGES.map((stage) => {
              const sum = d.pipeline.find((p) => p.stage === stage);
              const items = d.items.filter((o) => o.stage === stage);
              return (
                <section key={stage} aria-label={STAGE_LABELS[stage]} className="rounded-lg bg-gray-50 p-2 dark:bg-gray-800">
                  <h3 className="font-bold">{`${STAGE_LABELS[stage]} (${toPersianDigits(sum?.count ?? 0)})`}</h3>
                  <div className="mb-2 text-xs text-gray-500 dark:text-gray-400">
                    <Money value={sum?.amount ?? "0"} />
                  </div>
                  {items.map((o) => (
                    <button
                      key={o.id}
                      type="button"
                      className="mb-2 block w-full rounded border border-gray-200 bg-white p-2 text-right dark:border-gray-700 dark:bg-gray-900"
                      onClick={() => setOpen(o)}
                    >
                      <div className="font-bold">{o.title}</div>
                      <div className="text-xs">{o.personName}</div>
                      <Money value={o.amount} />
                    </button>
                  ))}
                </section>
              );
            })}
          </div>
        )}
      </ListView>
      {open && <OpportunityDialog opportunity={open === "new" ? null : open} onClose={() => setOpen(null)} />}
    </Card>
  );
}


function Rfm() {
  const [months, setMonths] = useState(12);
  const [segment, setSegment] = useState<string | null>(null);
  const q = useQuery(rfmQuery(months));
  const titles = new Map(q.data?.segments.map((s) => [s.key, s.title]));
  const customers = q.data?.customers.filter((c) => !segment || c.segment === segment).slice(0, 300);
  return (
    <Card
      title={
        <label className="flex items-center gap-2">
          بازه تحلیل:{" "}
          <Select aria-label="بازه تحلیل" value={months} onChange={(e) => setMonths(Number(e.target.value))}>
            {[3, 6, 12, 24].map((n) => (
              <option key={n} value={n}>{`${toPersianDigits(n)} ماه`}</option>
            ))}
          </Select>
        </label>
      }
      actions={
        segment && (
          <Link href={`/crm/campaigns?segment=${segment}`}>
            <Button variant="outline">پیامک به این گروه</Button>
          </Link>
        )
      }
    >
      {q.data && (
        <div className="mb-3 grid grid-cols-2 gap-2 md:grid-cols-5">
          {q.data.segments.map((s) => (
            <button
              key={s.key}
              type="button"
              aria-pressed={segment === s.key}
              className={cn("rounded-lg border p-2 text-right", segment === s.key ? "border-blue-600 ring-2 ring-blue-600" : "border-gray-200 dark:border-gray-700")}
              onClick={() => setSegment((cur) => (cur === s.key ? null : s.key))}
            >
              <div className="font-bold">{s.title}</div>
              <div>{toPersianDigits(s.count)}</div>
              <Money value={s.monetary} />
              <div className="text-xs text-gray-500 dark:text-gray-400">{s.advice}</div>
            </button>
          ))}
        </div>
      )}
      <ListView query={q} items={customers} empty={{ title: "مشتری با خرید در این بازه نیست" }}>
        {(rows) => (
          <Table>
            <TableHead columns={["مشتری", "بخش", "امتیاز R-F-M", "آخرین خرید (روز پیش)", "تعداد خرید", "مبلغ خرید"]} />
            <tbody>
              {rows.map((c) => (
                <tr key={c.personId}>
                  <Td>
                    <Link className={link} href={`/crm/customer?id=${c.personId}`}>
                      {c.person?.displayName ?? ""}
                    </Link>
                  </Td>
                  <Td>{titles.get(c.segment) ?? c.segment}</Td>
                  <Td>
                    <bdi dir="ltr">{toPersianDigits(`${c.r}-${c.f}-${c.m}`)}</bdi>
                  </Td>
                  <Td>{toPersianDigits(c.recencyDays)}</Td>
                  <Td>{toPersianDigits(c.frequency)}</Td>
                  <Td>
                    <Money value={c.monetary} />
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
