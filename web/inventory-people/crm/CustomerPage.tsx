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
  cn,
  DateInput,
  Dialog,
  Field,
  Input,
  LoadingState,
  Money,
  MoneyInput,
  NumberInput,
  PageHeader,
  Select,
  Textarea,
  todayIso,
  QueryError,
  useBusyAction,
} from "@/frame/ui";
import { formatJalali, readTypedNumber, toPersianDigits, type IsoDate } from "@/framework/value";
import { EMPTY_PAYOUT, isPayoutComplete, PayoutSourcePicker, payoutFields, type PayoutSource } from "@/shared/treasury/payout";
import { useMoneySubmission, sendKeyed } from "@/shared/settlement";
import type { Person } from "@/shared/lookups";
import { personQuery } from "@/shared/lookups";
import { useOpportunities } from "./CrmPage";
import { ACTIVITY_KINDS, ACTIVITY_LABELS, OpportunityDialog, STAGE_LABELS } from "./model";
import { crmKeys, customerQuery, personActivitiesQuery } from "./queries";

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
  const opportunities = useOpportunities();
  const [dialog, setDialog] = useState<null | "activity" | "opportunity" | "wallet" | "points">(null);
  const close = () => setDialog(null);

  if (person.isError) return <QueryError query={person} />;
  const p = person.data;
  if (!p) return <LoadingState />;
  const s = summary.data;
  const manage = can("crm.manage");
  const description = [p.mobile ? toPersianDigits(p.mobile) : "", (p.tags ?? []).join("، ")].filter(Boolean).join("، ");
  const mine = opportunities.data?.items.filter((o) => o.personId === id) ?? [];

  return (
    <div>
      <PageHeader
        title={p.displayName}
        description={description || undefined}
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

function Footer({ onClose, busy, disabled, label, onSubmit }: { onClose: () => void; busy: boolean; disabled: boolean; label: string; onSubmit: () => void }) {
  return (
    <>
      <Button variant="secondary" onClick={onClose}>
        انصراف
      </Button>
      <Button loading={busy} disabled={disabled} onClick={onSubmit}>
        {label}
      </Button>
    </>
  );
}

function ActivityDialog({ personId, onClose }: { personId: string; onClose: () => void }) {
  const qc = useQueryClient();
  const write = useBusyAction();
  const [kind, setKind] = useState("call");
  const [subject, setSubject] = useState("");
  const [body, setBody] = useState("");
  const [dueAt, setDueAt] = useState<IsoDate | null>(null);
  const dated = kind === "task" || kind === "meeting";
  const save = () =>
    void write
      .run("write", async () => {
        await apiRequest("/crm/activities", { method: "POST", body: activityBody({ personId, kind, subject, body, dueAt }) });
        await qc.invalidateQueries({ queryKey: crmKeys.activities });
        return "ثبت شد";
      })
      .then((ok) => ok && onClose());
  return (
    <Dialog
      open
      onClose={onClose}
      title="ثبت پیگیری"
      footer={<Footer onClose={onClose} busy={write.busy !== null} disabled={subject.trim() === ""} label="ثبت" onSubmit={save} />}
    >
      <div className="grid gap-3">
        <Field label="نوع">
          <Select aria-label="نوع" value={kind} onChange={(e) => setKind(e.target.value)}>
            {Object.entries(ACTIVITY_KINDS).map(([k, label]) => (
              <option key={k} value={k}>
                {label}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="موضوع">
          <Input aria-label="موضوع" value={subject} onChange={(e) => setSubject(e.target.value)} />
        </Field>
        <Field label="توضیحات">
          <Textarea aria-label="توضیحات" rows={3} value={body} onChange={(e) => setBody(e.target.value)} />
        </Field>
        {dated && (
          <Field label="موعد / یادآوری">
            <DateInput aria-label="موعد / یادآوری" value={dueAt} onValueChange={setDueAt} />
          </Field>
        )}
      </div>
    </Dialog>
  );
}

function WalletDialog({ personId, onClose }: { personId: string; onClose: () => void }) {
  const qc = useQueryClient();
  const write = useBusyAction();
  const submission = useMoneySubmission();
  const [amount, setAmount] = useState<bigint | null>(null);
  const [source, setSource] = useState<PayoutSource>(EMPTY_PAYOUT);
  const ready = !!amount && amount > 0n && isPayoutComplete(source);
  const close = () => {
    submission.reset();
    onClose();
  };
  const save = () =>
    void write
      .run("write", async () => {
        // One key per top-up, made at the first press and kept across retries.
        await submission.attempt(
          {
            path: "/crm/wallet/topup",
            body: { personId, date: todayIso(), lines: [{ ...payoutFields(source), amount: amount!.toString() }] },
          },
          sendKeyed,
        );
        await qc.invalidateQueries({ queryKey: crmKeys.customer(personId) });
        return "کیف پول شارژ شد";
      })
      .then((ok) => ok && close());
  return (
    <Dialog
      open
      onClose={close}
      title="شارژ کیف پول"
      footer={<Footer onClose={close} busy={write.busy !== null} disabled={!ready} label="دریافت و شارژ" onSubmit={save} />}
    >
      <div className="grid gap-3">
        <Field label="مبلغ">
          <MoneyInput aria-label="مبلغ" value={amount} onValueChange={setAmount} />
        </Field>
        <PayoutSourcePicker value={source} onChange={setSource} />
      </div>
    </Dialog>
  );
}

const POINTS_RULE = { decimals: 0, allowNegative: true };

function PointsDialog({ personId, onClose }: { personId: string; onClose: () => void }) {
  const qc = useQueryClient();
  const write = useBusyAction();
  const [kind, setKind] = useState("bonus");
  const [pointsText, setPointsText] = useState("");
  const [description, setDescription] = useState("");
  const reading = readTypedNumber(pointsText, POINTS_RULE);
  const points = reading.ok && reading.value !== null ? Number(reading.value) : 0;
  const save = () =>
    void write
      .run("write", async () => {
        await apiRequest("/crm/loyalty/adjust", { method: "POST", body: { personId, points, kind, description: description.trim() } });
        await qc.invalidateQueries({ queryKey: crmKeys.customer(personId) });
        return "ثبت شد";
      })
      .then((ok) => ok && onClose());
  return (
    <Dialog
      open
      onClose={onClose}
      title="امتیاز هدیه یا اصلاح"
      footer={<Footer onClose={onClose} busy={write.busy !== null} disabled={points === 0 || description.trim() === ""} label="ثبت" onSubmit={save} />}
    >
      <div className="grid gap-3">
        <Field label="نوع">
          <Select aria-label="نوع" value={kind} onChange={(e) => setKind(e.target.value)}>
            <option value="bonus">هدیه (تولد، معرفی…)</option>
            <option value="adjust">اصلاح</option>
          </Select>
        </Field>
        <Field label="امتیاز (منفی برای کسر)">
          <NumberInput aria-label="امتیاز (منفی برای کسر)" rule={POINTS_RULE} text={pointsText} onTextChange={(t) => setPointsText(t)} />
        </Field>
        <Field label="شرح">
          <Input aria-label="شرح" value={description} onChange={(e) => setDescription(e.target.value)} />
        </Field>
      </div>
    </Dialog>
  );
}
