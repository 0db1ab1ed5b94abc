"use client";

import { useState } from "react";
import Link from "next/link";
import { useQuery, type UseQueryResult } from "@tanstack/react-query";
import { useSearchParams } from "next/navigation";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  EmptyState,
  cn,
  Money,
  PageHeader,
  QueryError,
  lazyDialog,
  usePreloadWhenIdle,
  PageAction,
  RecordView,
} from "@/frame/ui";
import { formatJalali, toPersianDigits } from "@/framework/value";
import { personQuery } from "@/shared/lookups";
import { ACTIVITY_LABELS, STAGE_LABELS, type Activity, type Opportunities } from "./model";
import type { CustomerSummary } from "@/shared/lookups/customers";
import { customerQuery, opportunitiesQuery, personActivitiesQuery } from "./queries";

export type { CustomerSummary } from "@/shared/lookups/customers";

/** "****" and the last four characters of a gift card's code. */
export const maskedGift = (code: string) => `****${code.slice(-4)}`;

export { activityBody } from "./model";

// The customer's forms come once the page is idle, or when first opened.
const ActivityDialog = lazyDialog(() => import("./CustomerDialogs").then((m) => m.ActivityDialog));
const WalletDialog = lazyDialog(() => import("./CustomerDialogs").then((m) => m.WalletDialog));
const PointsDialog = lazyDialog(() => import("./CustomerDialogs").then((m) => m.PointsDialog));
const OpportunityDialog = lazyDialog(() => import("./OpportunityDialog").then((m) => m.OpportunityDialog));

export function CustomerPage() {
  const id = useSearchParams().get("id") ?? "";
  const { can } = useSession();
  const person = useQuery({ ...personQuery(id), enabled: !!id });
  const summary = useQuery({ ...customerQuery(id), enabled: !!id });
  const activities = useQuery({ ...personActivitiesQuery(id), enabled: !!id });
  const opportunities = useQuery(opportunitiesQuery());
  const [dialog, setDialog] = useState<null | "activity" | "opportunity" | "wallet" | "points">(null);
  const close = () => setDialog(null);
  usePreloadWhenIdle(ActivityDialog, OpportunityDialog, WalletDialog, PointsDialog);

  // Reached without a customer (an old bookmark, a link cut short): nothing is asked, so say so and lead back.
  if (!id)
    return (
      <Card>
        <h1 className="sr-only">پرونده مشتری</h1>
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
  return (
    <RecordView query={person} title="پرونده مشتری">
      {(p) => {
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

        return (
          <div>
            <PageHeader
              title={p.displayName}
              description={description}
              actions={
                <div className="flex flex-wrap gap-2">
                  {manage && (
                    <>
                      <PageAction onClick={() => setDialog("activity")}>ثبت پیگیری</PageAction>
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
            {s && <SummaryCards s={s} manage={manage} canReceive={can("treasury.receive")} onDialog={setDialog} />}
            <div className="grid gap-3 lg:grid-cols-3">
              <ActivitiesCard activities={activities} />
              <div className="space-y-3">
                <OpportunitiesCard opportunities={opportunities} personId={id} />
                <PointsHistoryCard s={s} />
              </div>
            </div>
            {dialog === "activity" && <ActivityDialog personId={id} onClose={close} />}
            {dialog === "opportunity" && <OpportunityDialog opportunity={null} personId={id} onClose={close} />}
            {dialog === "wallet" && <WalletDialog personId={id} onClose={close} />}
            {dialog === "points" && <PointsDialog personId={id} onClose={close} />}
          </div>
        );
      }}
    </RecordView>
  );
}

/** The customer's club points, wallet, gift cards and satisfaction, with the ways to change the points and the wallet. */
function SummaryCards({
  s,
  manage,
  canReceive,
  onDialog,
}: {
  s: CustomerSummary;
  manage: boolean;
  canReceive: boolean;
  onDialog: (dialog: "wallet" | "points") => void;
}) {
  return (
    <div className="mb-4 grid gap-3 sm:grid-cols-2 lg:grid-cols-4">
      <Card title="امتیاز باشگاه">
        <div className="text-xl font-bold">{toPersianDigits(s.points)}</div>
        <div className="text-sm">
          ارزش <Money value={s.pointsValue} />
        </div>
        {manage && (
          <Button className="mt-2" size="sm" variant="outline" onClick={() => onDialog("points")}>
            امتیاز هدیه/اصلاح
          </Button>
        )}
      </Card>
      <Card title="کیف پول">
        <div className="text-xl font-bold">
          <Money value={s.wallet} />
        </div>
        {canReceive && (
          <Button className="mt-2" size="sm" variant="outline" onClick={() => onDialog("wallet")}>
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
  );
}

/** The follow-ups and history with the customer, the latest first. */
function ActivitiesCard({ activities }: { activities: UseQueryResult<Activity[]> }) {
  return (
    <Card title="پیگیری‌ها و تاریخچه" className="lg:col-span-2">
      <RecordView query={activities}>
        {(list) =>
          list.length === 0 ? (
            <p className="text-sm text-gray-500 dark:text-gray-400">پیگیری ثبت نشده</p>
          ) : (
            <ul className="space-y-3">
              {list.map((a) => (
                <li key={a.id} className="border-b border-gray-100 pb-2 dark:border-gray-800">
                  <div className="flex flex-wrap items-center gap-2">
                    <Badge>{ACTIVITY_LABELS[a.kind] ?? a.kind}</Badge>
                    <span className="font-bold">{a.subject}</span>
                    {a.kind === "task" && (a.doneAt ? <Badge tone="green">انجام شد</Badge> : <Badge tone="amber">باز</Badge>)}
                  </div>
                  {a.body && <p className="text-sm">{a.body}</p>}
                  <p className="text-xs text-gray-500 dark:text-gray-400">
                    {formatJalali(a.createdAt, "yyyy/MM/dd HH:mm")}
                    {a.dueAt && `، موعد ${formatJalali(a.dueAt)}`}
                  </p>
                </li>
              ))}
            </ul>
          )
        }
      </RecordView>
    </Card>
  );
}

/** The customer's sales opportunities. */
function OpportunitiesCard({ opportunities, personId }: { opportunities: UseQueryResult<Opportunities>; personId: string }) {
  return (
    <Card title="فرصت‌های فروش">
      <RecordView query={opportunities}>
        {(all) => {
          const mine = all.items.filter((o) => o.personId === personId);
          return mine.length === 0 ? (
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
          );
        }}
      </RecordView>
    </Card>
  );
}

/** The last fifteen movements of the customer's points. */
function PointsHistoryCard({ s }: { s: CustomerSummary | undefined }) {
  return (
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
  );
}
