"use client";

import { useState } from "react";
import { useMutation, useQuery, useQueryClient } from "@tanstack/react-query";
import { formatJalali, formatMoney, toPersianDigits } from "@/framework/value";
import { errorText } from "@/frame/api";
import { useSession } from "@/frame/session";
import { Badge, Button, Card, ErrorState, LoadingState, Money, PageHeader, RecordView, cn, useToast } from "@/frame/ui";
import { discountPercentText } from "@/shared/approval";
import { useReplyChange } from "@/tools/shared";
import { approvalDecided, approvalsQuery, decideApproval, managerOverviewQuery } from "./queries";
import type { ApprovalRow, ManagerOverview } from "./model";
export type { ApprovalRow, ManagerOverview } from "./model";

/** "+۱۳٪" / "-۰٪": basis points ÷ 100, halves away from zero, sign by the raw value. */
export function changeText(bp: number): { text: string; up: boolean } {
  const up = bp >= 0;
  return { text: `${up ? "+" : "-"}${toPersianDigits(Math.round(Math.abs(bp) / 100))}٪`, up };
}

function approvalText(r: ApprovalRow): string {
  const p = r.payload ?? {};
  let text: string;
  if (r.kind === "discount") {
    text = `تخفیف ${discountPercentText(p.discountBp)}٪`;
    if (p.subtotal !== undefined && p.subtotal !== null && p.subtotal !== "") text += ` روی ${moneyText(p.subtotal)} ریال`;
  } else {
    text = `نسیه ${moneyText(p.amount)} ریال برای ${p.personName ?? r.personName ?? ""}`;
  }
  if (p.note) text += ` — ${p.note}`;
  return text;
}

function moneyText(v: unknown): string {
  const t = v === undefined || v === null || v === "" ? "0" : String(v);
  return /^-?\d+$/.test(t) ? formatMoney(BigInt(t)) : toPersianDigits(t);
}

function notify(rows: ApprovalRow[]) {
  if (typeof Notification === "undefined" || Notification.permission !== "granted") return;
  for (const r of rows) {
    try {
      new Notification("درخواست تأیید جدید", { body: `${r.requesterName}: ${r.kind === "discount" ? "تخفیف" : "فروش اعتباری"}` });
    } catch {
      // refused by the browser: nothing shown
    }
  }
}

function Approvals() {
  const qc = useQueryClient();
  const toast = useToast();
  const approvals = useQuery({
    ...approvalsQuery(),
    refetchInterval: 10_000,
  });
  useReplyChange(approvals.data, (before, now) => {
    const seen = new Set(before.map((r) => r.id));
    notify(now.filter((r) => !seen.has(r.id)));
  });
  const decide = useMutation({
    mutationFn: ({ id, approve }: { id: string; approve: boolean }) =>
      decideApproval(id, approve),
    onSuccess: (_r, v) => toast(v.approve ? "تأیید شد" : "رد شد", "success"),
    onError: (e) => toast(errorText(e), "error"),
    onSettled: () => approvalDecided(qc),
  });
  const rows = approvals.data ?? [];
  return (
    <Card title={`درخواست‌های تأیید (${toPersianDigits(rows.length)})`}>
      {/* Read again every ten seconds: ListView would put its loading over a failure at each poll. */}
      {approvals.isError ? (
        <ErrorState error={approvals.error} onRetry={() => void approvals.refetch()} />
      ) : approvals.isPending ? (
        <LoadingState />
      ) : rows.length === 0 ? (
        <p className="text-sm text-gray-600 dark:text-gray-400">درخواستی در انتظار نیست</p>
      ) : (
        <ul className="space-y-2">
          {rows.map((r) => (
            <li key={r.id} className="rounded border p-2 dark:border-gray-700">
              <div className="flex flex-wrap items-center gap-2 text-sm">
                {r.kind === "discount" ? <Badge tone="amber">تخفیف</Badge> : <Badge tone="blue">فروش اعتباری</Badge>}
                <span className="font-medium">{r.requesterName}</span>
                <span>{formatJalali(r.createdAt, "HH:mm")}</span>
              </div>
              <p className="my-1 text-sm">{approvalText(r)}</p>
              <div className="flex gap-2">
                <Button size="sm" loading={decide.isPending && decide.variables?.id === r.id && decide.variables.approve}
                  disabled={decide.isPending} onClick={() => decide.mutate({ id: r.id, approve: true })}>تأیید</Button>
                <Button size="sm" variant="secondary" disabled={decide.isPending} onClick={() => decide.mutate({ id: r.id, approve: false })}>رد</Button>
              </div>
            </li>
          ))}
        </ul>
      )}
    </Card>
  );
}

export function ManagerPage() {
  const { can } = useSession();
  const mayDecide = can("approvals.decide");
  const [permission, setPermission] = useState(() => (typeof Notification === "undefined" ? "denied" : Notification.permission));
  const overview = useQuery({ ...managerOverviewQuery(), refetchInterval: 30_000 });

  const header = (
    <PageHeader
      title="اپ مدیر"
      description={`به‌روزرسانی خودکار، ${formatJalali(new Date(), "HH:mm")}`}
      actions={mayDecide && permission === "default" ? (
        <Button size="sm" variant="secondary" onClick={() => void Notification.requestPermission().then(setPermission)}>فعال‌سازی اعلان</Button>
      ) : undefined}
    />
  );
  return (
    <div className="space-y-4">
      {header}
      <RecordView query={overview}>{(o) => <Overview o={o} mayDecide={mayDecide} />}</RecordView>
    </div>
  );
}

function Overview({ o, mayDecide }: { o: ManagerOverview; mayDecide: boolean }) {
  const change = o.changeBp === null || o.changeBp === undefined ? null : changeText(o.changeBp);
  return (
    <>
      <div className="grid gap-3 md:grid-cols-4">
        <Card title="فروش امروز">
          <div className="text-xl font-bold"><Money value={o.today.amount} /></div>
          <div className="text-sm">
            {toPersianDigits(o.today.count)} فاکتور
            {change && (
              <>
                {"، "}
                <span dir="ltr" className={cn(change.up ? "text-green-700 dark:text-green-400" : "text-red-700 dark:text-red-400")}>{change.text}</span>
                {" نسبت به دیروز"}
              </>
            )}
          </div>
        </Card>
        <Card title="نقد و بانک"><div className="text-xl font-bold"><Money value={o.cash} colored /></div></Card>
        <Card title="طلب از مشتریان"><div className="text-xl font-bold"><Money value={o.receivables} /></div></Card>
        <Card title="چک‌های امروز">
          <div className="text-xl font-bold">{toPersianDigits(o.chequesToday?.count ?? 0)}</div>
          <div className="text-sm"><Money value={o.chequesToday?.amount} /></div>
        </Card>
      </div>
      {mayDecide && <Approvals />}
      <Card title="شعب">
        <ul className="space-y-1 text-sm">
          {(o.branches ?? []).map((b) => (
            <li key={b.id} className="flex flex-wrap justify-between gap-2">
              <span>{b.name} ({toPersianDigits(b.count)} فاکتور)</span>
              <span><Money value={b.today} />، دیروز <Money value={b.yesterday} /></span>
            </li>
          ))}
        </ul>
        <p className="mt-2 text-sm text-gray-600 dark:text-gray-400">
          شیفت‌های باز صندوق: {toPersianDigits(o.openShifts ?? 0)}، بدهی به تأمین‌کنندگان: <Money value={o.payables} />
        </p>
      </Card>
    </>
  );
}
