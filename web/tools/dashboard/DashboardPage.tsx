"use client";

import Link from "next/link";
import { useMemo } from "react";
import { useMutation, useQuery, useQueryClient } from "@tanstack/react-query";
import type { MenuNode } from "@/framework/edition";
import { formatJalali, toPersianDigits } from "@/framework/value";
import { errorText } from "@/frame/api";
import { EDITION, filterMenu } from "@/frame/menu";
import { useHelp } from "@/frame/search";
import { useSession } from "@/frame/session";
import { Button, Card, PageHeader, RecordView, cn, formatRegionalDate, useRegional, useToast } from "@/frame/ui";
import { SPAN, WidgetCard } from "./widgets";
import { dashboardQuery, demoLoaded, dismissOnboarding, loadDemoData, onboardingQuery, onboardingWritten } from "./queries";
import type { OnboardingState } from "./model";
export type { OnboardingStep, OnboardingState } from "./model";

export { ONBOARDING_KEY } from "./queries";

/** The demo notice: "<n> <items word> و <m> فاکتور" after the fixed lead. */
export function demoNotice(reply: { items?: number; invoices?: number }): string {
  const parts: string[] = [];
  if (reply.items) parts.push(`${toPersianDigits(reply.items)} ${EDITION.terminology?.items || "کالا"}`);
  if (reply.invoices) parts.push(`${toPersianDigits(reply.invoices)} فاکتور`);
  return parts.length ? `داده نمونه بارگذاری شد: ${parts.join(" و ")}` : "داده نمونه بارگذاری شد";
}

/** The quick-access tiles: each top entry replaced by its children, pages other than "/", the first 10. */
export function quickAccess(menu: readonly MenuNode[]): MenuNode[] {
  return menu
    .flatMap((node) => (node.children && node.children.length > 0 ? node.children : [node]))
    .filter((node) => node.href !== undefined && node.href !== "/")
    .slice(0, 10);
}

function Guide({ state }: { state: OnboardingState }) {
  const { can } = useSession();
  const { startTour } = useHelp();
  const qc = useQueryClient();
  const toast = useToast();
  const dismiss = useMutation({
    mutationFn: () => dismissOnboarding(),
    onSettled: () => onboardingWritten(qc),
  });
  const demo = useMutation({
    mutationFn: () => loadDemoData(),
    onSuccess: (reply) => {
      toast(demoNotice(reply ?? {}), "success");
      void demoLoaded(qc);
    },
    onError: (e) => toast(errorText(e), "error"),
  });
  const percent = Math.round((state.done / state.total) * 100);
  const open = (id: string) => state.steps.some((s) => s.id === id && !s.done);
  const firstOpen = state.steps.find((s) => !s.done)?.id;
  const editionName = EDITION.name.fa;

  return (
    <div data-tour="onboarding">
      <Card
        title={`راهنمای شروع ${editionName}`}
        actions={
          <div className="flex gap-2">
            <Button variant="secondary" size="sm" onClick={() => startTour("dashboard")}>تور آشنایی</Button>
            <Button variant="ghost" size="sm" onClick={() => dismiss.mutate()}>پنهان کردن</Button>
          </div>
        }
      >
        <div className="flex items-center gap-3">
          <div role="progressbar" aria-label="پیشرفت راه‌اندازی" aria-valuenow={percent} aria-valuemin={0} aria-valuemax={100}
            className="h-2 flex-1 overflow-hidden rounded bg-gray-200 dark:bg-gray-700">
            <div className="h-full bg-primary-600" style={{ width: `${percent}%` }} />
          </div>
          <span className="text-sm">{toPersianDigits(state.done)} از {toPersianDigits(state.total)}</span>
        </div>
        <ul className="mt-3 grid gap-2 md:grid-cols-2">
          {state.steps.map((s) => {
            const inner = (
              <>
                <div className={cn("font-medium", s.done && "line-through text-gray-500 dark:text-gray-400")}>{s.title}</div>
                {!s.done && <div className="text-sm text-gray-600 dark:text-gray-400">{s.body}</div>}
              </>
            );
            return (
              <li key={s.id} className={cn("rounded border p-2 dark:border-gray-700", s.id === firstOpen && "border-primary-500 bg-primary-50 dark:bg-primary-900/20")}>
                {!s.done && s.href ? <Link href={s.href}>{inner}</Link> : inner}
              </li>
            );
          })}
        </ul>
        {can("settings.manage") && open("items") && open("first-sale") && (
          <div className="mt-3 flex flex-wrap items-center gap-2 text-sm">
            <span>می‌خواهید اول با داده نمونه {editionName} امتحان کنید؟ (فقط در کسب‌وکار خالی)</span>
            <Button size="sm" loading={demo.isPending} onClick={() => demo.mutate()}>بارگذاری داده نمونه</Button>
          </div>
        )}
      </Card>
    </div>
  );
}

export function DashboardPage() {
  const { tenant, mode, archetypes } = useSession();
  const regional = useRegional();
  const onboarding = useQuery(onboardingQuery());
  const widgets = useQuery({ ...dashboardQuery(), refetchInterval: 60_000 });
  const tiles = useMemo(() => quickAccess(filterMenu(mode, archetypes)), [mode, archetypes]);

  const now = new Date();
  const second = formatRegionalDate(now, regional);
  const description = formatJalali(now, "EEEE d MMMM yyyy") + (second ? `، ${second}` : "");
  const guide = onboarding.data;
  const showGuide = guide && !guide.dismissed && guide.total > 0 && guide.done !== guide.total;

  return (
    <div className="space-y-4">
      <PageHeader title={tenant?.tenant.name || EDITION.name.fa} description={description} />
      {showGuide && <Guide state={guide} />}
      <RecordView query={widgets}>
        {(list) => (
          <div data-tour="dashboard-widgets" className="grid gap-4 md:grid-cols-4">
            {list.map((w, i) => (
              <div key={`${w.widget}-${i}`} className={SPAN[w.size ?? ""] ?? ""}>
                <WidgetCard widget={w} />
              </div>
            ))}
          </div>
        )}
      </RecordView>
      {tiles.length > 0 && (
        <Card title="دسترسی سریع">
          <div className="grid grid-cols-2 gap-2 md:grid-cols-5">
            {tiles.map((t) => (
              <Link key={t.id} href={t.href!} className="rounded-lg border p-4 text-center hover:bg-gray-50 dark:border-gray-700 dark:hover:bg-gray-800">
                {t.label}
              </Link>
            ))}
          </div>
        </Card>
      )}
    </div>
  );
}
