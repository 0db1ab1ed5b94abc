"use client";

import { useState } from "react";
import Link from "next/link";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSearchParams } from "next/navigation";
import { apiRequest } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  EmptyState,
  cn,
  ErrorState,
  FormDialog,
  DateInput,
  Dialog,
  Field,
  Input,
  LoadingState,
  Money,
  PageHeader,
  todayIso,
  QueryError,
  useBusyAction,
  useFormState,
} from "@/frame/ui";
import { formatJalali, readTypedNumber, toPersianDigits, typedNumberOr, type IsoDate } from "@/framework/value";
import { EMPTY_PAYOUT, isPayoutComplete, PayoutSourcePicker, payoutFields, type PayoutSource } from "@/shared/treasury/payout";
import { useMoneySubmission, sendKeyed } from "@/shared/settlement";
import type { Person } from "@/shared/lookups";
import { personQuery } from "@/shared/lookups";
import { ACTIVITY_KINDS, ACTIVITY_LABELS, OpportunityDialog, STAGE_LABELS } from "./model";
import { crmKeys, customerQuery, opportunitiesQuery, personActivitiesQuery } from "./queries";

export type { CustomerSummary } from "@/shared/lookups/customers";

/** "****" and the last four characters of a gift card's code. */
export const maskedGift = (code: string) => `****${code.slice(-4)}`;

/** The due date goes only with tasks and meetings. */
export function activityBody(f: { personId: string; kind: string; subject: string; body: string; dueAt: IsoDate | null }) {
  const dated = f.kind === "task" || f.kind === "meeting";
  return { personId: f.personId, kind: f.kind, subject: f.subject.trim(), body: f.body, dueAt: dated ? f.dueAt : null };
}

export function CustomerPage() {
  const id = useSearchParams().get("id") ?? "";
  const { can } = useSession();
  const person = useQuery({ ...personQuery(id), enabled: !!id });
  const summary = useQuery({ ...customerQuery(id), enabled: !!id });
  const activities = useQuery({ ...personActivitiesQuery(id), enabled: !!id });
  const opportunities = useQuery(opportunitiesQuery());
  const [dialog, setDialog] = useState<null | "activity" | "opportunity" | "wallet" | "points">(null);
  const close = () => setDialog(null);

  // Reached without a customer (an old bookmark, a link cut short): nothing is asked, so say so and lead back.
  if (!id)
    return (
      <Card>
        <EmptyState
          title="مشتری انتخاب نشده"
          description="پرونده هر مشتری از فهرست پیگیری‌ها، باشگاه یا RFM باز می‌شود."
          action={
            <Link
              href="/crm"
              className="inline-flex h-11 items-center rounded-lg bg-[var(--kelvaro-primary)] px-4 text-[var(--kelvaro-primary-fg)] hover:opacity-90"
            >
              پیگیری، فرصت‌ها و RFM
            </Link>
          }
        />
      </Card>
    );
  if (person.isError) return <QueryError query={person} />;
  const p = person.data;
  if (!p) return <LoadingState />;
  const s = summary.data;
  const manage = can("crm.manage");
  const tags = (p.tags ?? []).join("، ");
  const description =
    p.mobile || tags ? (
      <>
        {p.mobile && <Code kind="phone">{p.mobile}</Code>}
        {p.mobile && tags && "، "}
        {tags}
      </>
    ) : undefined;
  const mine = opportunities.data?.items.filter((o) => o.personId === id) ?? [];

  return (
    <div>
      <PageHeader
        title={p.displayName}
        description={description}
        actions={
          <div className="flex flex-wrap gap-2">
            {manage && (
              <>
                <Button onClick={() => setDialog("activity")}>ثبت پیگیری</Button>
                <Button variant="outline" onClick={() => setDialog("opportunity")}>
                  فرصت فروش
                </Button>
              </>
            )}
            {can("reports.accounting") && p.detailAccountId && (
              <Link href={`/accounting/ledger?detailId=${p.detailAccountId}`}>
                <Button variant="outline">صورت‌حساب</Button>
              </Link>
            )}
          </div>
        }
      />
      <QueryError query={summary} />
      {s && (
        <div className="mb-4 grid gap-3 sm:grid-cols-2 lg:grid-cols-4">
          <Card title="امتیاز باشگاه">
            <div className="text-xl font-bold">{toPersianDigits(s.points)}</div>
            <div className="text-sm">
              ارزش <Money value={s.pointsValue} />
            </div>
            {manage && (
              <Button className="mt-2" size="sm" variant="outline" onClick={() => setDialog("points")}>
                امتیاز هدیه/اصلاح
              </Button>
            )}
          </Card>
          <Card title="کیف پول">
            <div className="text-xl font-bold">
              <Money value={s.wallet} />
            </div>
            {can("treasury.receive") && (
              <Button className="mt-2" size="sm" variant="outline" onClick={() => setDialog("wallet")}>
                شارژ کیف پول
              </Button>
            )}
          </Card>
          <Card title="کارت‌های هدیه">
            {s.gifts.length === 0 ? (
              "ندارد"
            ) : (
              <ul className="space-y-1 text-sm">
                {s.gifts.map((g) => (
                  <li key={g.id} className="flex justify-between gap-2">
                    <bdi dir="ltr" className="code-text">
                      {maskedGift(g.code)}
                    </bdi>
                    <Money value={g.balance} />
                  </li>
                ))}
              </ul>
            )}
          </Card>
          <Card title="رضایت">
            {s.survey.avg === null || s.survey.avg === undefined
              ? "نظری ثبت نشده"
              : `${toPersianDigits(s.survey.avg.toFixed(1)).replace(".", "٫")} از ۵`}
          </Card>
        </div>
      )}
      <div className="grid gap-3 lg:grid-cols-3">
        <Card title="پیگیری‌ها و تاریخچه" className="lg:col-span-2">
          {activities.isError ? (
            <QueryError query={activities} />
          ) : !activities.data ? (
            <LoadingState />
          ) : activities.data.length === 0 ? (
            <p className="text-sm text-gray-500">پیگیری ثبت نشده</p>
          ) : (
            <ul className="space-y-3">
              {activities.data.map((a) => (
                <li key={a.id} className="border-b border-gray-100 pb-2 dark:border-gray-800">
                  <div className="flex flex-wrap items-center gap-2">
                    <Badge>{ACTIVITY_LABELS[a.kind] ?? a.kind}</Badge>
                    <span className="font-bold">{a.subject}</span>
                    {a.kind === "task" && (a.doneAt ? <Badge tone="green">انجام شد</Badge> : <Badge tone="amber">باز</Badge>)}
                  </div>
                  {a.body && <p className="text-sm">{a.body}</p>}
                  <p className="text-xs text-gray-500">
                    {formatJalali(a.createdAt, "yyyy/MM/dd HH:mm")}
                    {a.dueAt && `، موعد ${formatJalali(a.dueAt)}`}
                  </p>
                </li>
              ))}
            </ul>
          )}
        </Card>
        <div className="space-y-3">
          <Card title="فرصت‌های فروش">
            {opportunities.isError ? (
              <QueryError query={opportunities} />
            ) : mine.length === 0 ? (
              "ندارد"
            ) : (
              <ul className="space-y-1 text-sm">
                {mine.map((o) => (
                  <li key={o.id} className="flex flex-wrap items-center gap-2">
                    <span>{o.title}</span>
                    <Badge>{STAGE_LABELS[o.stage] ?? o.stage}</Badge>
                    <Money value={o.amount} />
                  </li>
                ))}
              </ul>
            )}
          </Card>
          <Card title="گردش امتیاز">
            {!s || s.history.length === 0 ? (
              "ندارد"
            ) : (
              <ul className="space-y-1 text-sm">
                {s.history.slice(0, 15).map((h) => (
                  <li key={h.id} className="flex justify-between gap-2">
                    <span>{h.description}</span>
                    <bdi dir="ltr" className={cn(h.points < 0 && "text-red-600 dark:text-red-400")}>
                      {toPersianDigits(h.points)}
                    </bdi>
                  </li>
                ))}
              </ul>
            )}
          </Card>
        </div>
      </div>
      {dialog === "activity" && <ActivityDialog personId={id} onClose={close} />}
      {dialog === "opportunity" && <OpportunityDialog opportunity={null} personId={id} onClose={close} />}
      {dialog === "wallet" && <WalletDialog personId={id} onClose={close} />}
      {dialog === "points" && <PointsDialog personId={id} onClose={close} />}
    </div>
  );
}

function ActivityDialog({ personId, onClose }: { personId: string; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState({ kind: "call", subject: "", body: "", dueAt: null as IsoDate | null });
  const { kind, subject } = form.values;
  const dated = kind === "task" || kind === "meeting";
  return (
    <FormDialog
      open
      onClose={onClose}
      title="ثبت پیگیری"
      submitLabel="ثبت"
      submitDisabled={subject.trim() === ""}
      successMessage="ثبت شد"
      form={form}
      fields={[
        { kind: "select", name: "kind", label: "نوع", options: Object.entries(ACTIVITY_KINDS).map(([value, label]) => ({ value, label })) },
        { kind: "text", name: "subject", label: "موضوع" },
        { kind: "textarea", name: "body", label: "توضیحات", rows: 3 },
        { kind: "date", name: "dueAt", label: "موعد / یادآوری", hidden: !dated },
      ]}
      onSubmit={async ({ kind, subject, body, dueAt }) => {
        await apiRequest("/crm/activities", { method: "POST", body: activityBody({ personId, kind, subject, body, dueAt }) });
        await qc.invalidateQueries({ queryKey: crmKeys.activities });
      }}
    />
  );
}

function WalletDialog({ personId, onClose }: { personId: string; onClose: () => void }) {
  const qc = useQueryClient();
  const submission = useMoneySubmission();
  const form = useFormState({ amount: null as bigint | null });
  const [source, setSource] = useState<PayoutSource>(EMPTY_PAYOUT);
  const { amount } = form.values;
  const ready = !!amount && amount > 0n && isPayoutComplete(source);
  const close = () => {
    submission.reset();
    onClose();
  };
  return (
    <FormDialog
      open
      onClose={close}
      title="شارژ کیف پول"
      submitLabel="دریافت و شارژ"
      submitDisabled={!ready}
      successMessage="کیف پول شارژ شد"
      form={form}
      fields={[{ kind: "money", name: "amount", label: "مبلغ" }]}
      onSubmit={async ({ amount }) => {
        // One key per top-up, made at the first press and kept across retries.
        await submission.attempt(
          {
            path: "/crm/wallet/topup",
            body: { personId, date: todayIso(), lines: [{ ...payoutFields(source), amount: amount!.toString() }] },
          },
          sendKeyed,
        );
        await qc.invalidateQueries({ queryKey: crmKeys.customer(personId) });
      }}
    >
      <PayoutSourcePicker value={source} onChange={setSource} />
    </FormDialog>
  );
}

function PointsDialog({ personId, onClose }: { personId: string; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState({ kind: "bonus", points: "", description: "" });
  const { points: pointsText, description } = form.values;
  const points = typedNumberOr(pointsText, "signedCount", 0) ?? 0;
  return (
    <FormDialog
      open
      onClose={onClose}
      title="امتیاز هدیه یا اصلاح"
      submitLabel="ثبت"
      submitDisabled={points === 0 || description.trim() === ""}
      successMessage="ثبت شد"
      form={form}
      fields={[
        {
          kind: "select",
          name: "kind",
          label: "نوع",
          options: [
            { value: "bonus", label: "هدیه (تولد، معرفی…)" },
            { value: "adjust", label: "اصلاح" },
          ],
        },
        { kind: "number", name: "points", label: "امتیاز (منفی برای کسر)", rule: "signedCount" },
        { kind: "text", name: "description", label: "شرح" },
      ]}
      onSubmit={async ({ kind, description }) => {
        await apiRequest("/crm/loyalty/adjust", { method: "POST", body: { personId, points, kind, description: description.trim() } });
        await qc.invalidateQueries({ queryKey: crmKeys.customer(personId) });
      }}
    />
  );
}
