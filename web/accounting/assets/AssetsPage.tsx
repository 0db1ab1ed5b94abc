"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  DateInput,
  EmptyState,
  Field,
  ListView,
  Money,
  PageHeader,
  Table,
  Td,
  Th,
  cn,
  jalaliText,
  todayIso,
  useToast,
  useBusyAction,
  lazyDialog,
  usePreloadWhenIdle,
  QueryError,
  PageAction,
} from "@/frame/ui";
import { sumAmounts, toPersianDigits } from "@/framework/value";
import { PostedActions, PostedBadge, ReportBody, latestFinal, toAmount, useFiscalYearQuery } from "@/shared/account-lookups";
import { voucherHref } from "@/accounting/vouchers";
import {
  ASSET_STATUS,
  depreciationLabel,
  type AssetCategory,
  type DepreciationRun,
  type DepreciationScheduleRow,
  type FixedAsset,
} from "./model";
import { assetCategoriesQuery, assetKeys, assetsQuery, depreciationRunsQuery, depreciationSchedule } from "./queries";


type Tab = "list" | "runs" | "schedule";
const TABS: [Tab, string][] = [
  ["list", "فهرست دارایی‌ها"],
  ["runs", "اجرای استهلاک"],
  ["schedule", "جدول استهلاک سال"],
];

function StatusOf({ status }: { status: string }) {
  const known = ASSET_STATUS[status as keyof typeof ASSET_STATUS];
  return <Badge tone={known?.tone ?? "neutral"}>{known?.label ?? ""}</Badge>;
}

// The asset forms come once the page is idle, or when first opened.
const NewAssetDialog = lazyDialog(() => import("./AssetDialogs").then((m) => m.NewAssetDialog));
const DisposeDialog = lazyDialog(() => import("./AssetDialogs").then((m) => m.DisposeDialog));

/** The register of fixed assets, depreciation runs and the year's schedule. */
export function AssetsPage() {
  const { can } = useSession();
  const [tab, setTab] = useState<Tab>("list");
  const [creating, setCreating] = useState(false);
  const [disposing, setDisposing] = useState<FixedAsset | null>(null);
  const categories = useQuery(assetCategoriesQuery());
  const manage = can("assets.manage");
  usePreloadWhenIdle(NewAssetDialog, DisposeDialog);

  return (
    <div>
      <PageHeader
        title="دارایی‌های ثابت"
        description="ثبت دارایی، استهلاک طبق جدول ماده ۱۴۹ با سند خودکار، فروش و اسقاط"
        actions={
          manage && (
            <PageAction disabled={!categories.data || categories.data.length === 0} onClick={() => setCreating(true)}>
              دارایی جدید
            </PageAction>
          )
        }
      />
      <QueryError query={categories} />
      <div role="tablist" className="mb-3 flex gap-2 border-b border-gray-200 dark:border-gray-700">
        {TABS.map(([value, text]) => (
          <button
            key={value}
            type="button"
            role="tab"
            aria-selected={tab === value}
            onClick={() => setTab(value)}
            className={cn(
              "-mb-px border-b-2 px-3 py-2 text-sm",
              tab === value ? "border-[var(--kelvaro-primary)] font-bold" : "border-transparent text-gray-600 dark:text-gray-300",
            )}
          >
            {text}
          </button>
        ))}
      </div>
      {tab === "list" && (
        <AssetList
          categories={categories.data ?? []}
          onDispose={manage ? setDisposing : null}
          onNew={manage && categories.data && categories.data.length > 0 ? () => setCreating(true) : undefined}
        />
      )}
      {tab === "runs" && <RunsTab />}
      {tab === "schedule" && <ScheduleTab />}
      {creating && categories.data && categories.data.length > 0 && (
        <NewAssetDialog categories={categories.data} onClose={() => setCreating(false)} />
      )}
      {disposing && <DisposeDialog asset={disposing} onClose={() => setDisposing(null)} />}
    </div>
  );
}

function AssetList({
  categories,
  onDispose,
  onNew,
}: {
  categories: AssetCategory[];
  onDispose: ((a: FixedAsset) => void) | null;
  onNew?: () => void;
}) {
  const assets = useQuery(assetsQuery());
  return (
    <Card>
      <ListView query={assets} items={assets.data} empty={{ title: "دارایی ثبت نشده", action: onNew ? { label: "دارایی جدید", onClick: onNew } : undefined }}>
        {(rows) => (
          <Table>
            <thead>
              <tr>
                {["کد", "نام", "دسته", "روش", "بهای تمام‌شده", "استهلاک انباشته", "ارزش دفتری", "وضعیت"].map((h) => (
                  <Th key={h}>{h}</Th>
                ))}
                {onDispose && <Th />}
              </tr>
            </thead>
            <tbody>
              {rows.map((a) => (
                <tr key={a.id}>
                  <Td kind="code">{a.code}</Td>
                  <Td>
                    <div>{a.name}</div>
                    {a.custodian && <div className="text-xs text-gray-500 dark:text-gray-400">{`تحویل‌گیرنده: ${a.custodian}`}</div>}
                  </Td>
                  <Td>{categories.find((c) => c.key === a.categoryKey)?.name ?? a.categoryKey}</Td>
                  <Td>{depreciationLabel(a)}</Td>
                  <Td>
                    <Money value={a.cost} />
                  </Td>
                  <Td>
                    <Money value={a.accumulated} />
                  </Td>
                  <Td>
                    <Money value={toAmount(a.cost) - toAmount(a.accumulated)} />
                  </Td>
                  <Td>
                    <StatusOf status={a.status} />
                  </Td>
                  {onDispose && (
                    <Td>
                      {a.status === "active" && (
                        <Button size="sm" variant="ghost" onClick={() => onDispose(a)}>
                          فروش/اسقاط
                        </Button>
                      )}
                    </Td>
                  )}
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
    </Card>
  );
}

function RunsTab() {
  const { can } = useSession();
  const toast = useToast();
  const qc = useQueryClient();
  const [periodEnd, setPeriodEnd] = useState(todayIso);
  const { busy, run: act } = useBusyAction();
  const runs = useQuery(depreciationRunsQuery());
  const depreciate = can("assets.depreciate");
  const reversible = latestFinal(runs.data);

  const refresh = () => Promise.all([qc.invalidateQueries({ queryKey: assetKeys.runs }), qc.invalidateQueries({ queryKey: assetKeys.assets })]);

  const run = () =>
    act("run", async () => {
      const answer = await apiRequest<{ count: number }>("/fixed-assets/runs", { method: "POST", body: { periodEnd } });
      toast(`استهلاک ${toPersianDigits(answer.count)} دارایی ثبت شد`, "success");
      await refresh();
    });

  const reverse = (r: DepreciationRun) => {
    if (!window.confirm("سند استهلاک برگشت بخورد؟")) return;
    void act(r.id, async () => {
      await apiRequest(`/fixed-assets/runs/${encodeURIComponent(r.id)}/reverse`, { method: "POST" });
      toast("سند استهلاک برگشت خورد", "success");
      await refresh();
    });
  };

  return (
    <Card>
      {depreciate && (
        <div className="mb-3 flex flex-wrap items-end gap-2">
          <Field label="ثبت استهلاک تا پایان ماه">
            <DateInput aria-label="پایان دوره" value={periodEnd} onValueChange={(v) => v && setPeriodEnd(v)} />
          </Field>
          <Button loading={busy === "run"} onClick={() => void run()}>
            محاسبه و ثبت سند
          </Button>
        </div>
      )}
      <ListView query={runs} items={runs.data} empty={{ title: "هنوز استهلاکی ثبت نشده", description: "استهلاک هر ماه را با «محاسبه و ثبت سند» ثبت کنید." }}>
        {(rows) => (
          <Table>
            <thead>
              <tr>
                {["از", "تا", "تعداد دارایی", "مبلغ", "وضعیت", ""].map((h, i) => (
                  <Th key={i}>{h}</Th>
                ))}
              </tr>
            </thead>
            <tbody>
              {rows.map((r) => (
                <tr key={r.id}>
                  <Td>{jalaliText(r.periodStart)}</Td>
                  <Td>{jalaliText(r.periodEnd)}</Td>
                  <Td>{toPersianDigits(r._count?.lines ?? 0)}</Td>
                  <Td>
                    <Money value={r.total} />
                  </Td>
                  <Td>
                    <PostedBadge status={r.status} />
                  </Td>
                  <Td>
                    <PostedActions
                      voucherHref={r.voucherId ? voucherHref(r.voucherId) : null}
                      reversible={depreciate && r === reversible}
                      busy={busy === r.id}
                      onReverse={() => reverse(r)}
                    />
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

const SCHEDULE_SUMS = ["cost", "accumStart", "yearDepreciation", "accumEnd", "bookValue"] as const;

function ScheduleTab() {
  const schedule = useFiscalYearQuery(depreciationSchedule);
  const none = <EmptyState title="دارایی‌ای در این سال نیست" />;
  return (
    <Card>
      <ReportBody query={schedule} idle={none}>
        {(rows) => (rows.length === 0 ? none : <ScheduleTable rows={rows} />)}
      </ReportBody>
    </Card>
  );
}

function ScheduleTable({ rows }: { rows: DepreciationScheduleRow[] }) {
  const sums = SCHEDULE_SUMS.map((k) => sumAmounts(rows.map((r) => r[k])));
  return (
    <Table>
      <thead>
        <tr>
          {["کد", "دارایی", "دسته", "نرخ/روش", "بها", "انباشته ابتدای سال", "استهلاک سال", "انباشته پایان سال", "ارزش دفتری"].map((h) => (
            <Th key={h}>{h}</Th>
          ))}
        </tr>
      </thead>
      <tbody>
        {rows.map((r) => (
          <tr key={r.id}>
            <Td kind="code">{r.code}</Td>
            <Td>{r.name}</Td>
            <Td>{r.category}</Td>
            <Td>{depreciationLabel(r)}</Td>
            {SCHEDULE_SUMS.map((k) => (
              <Td key={k}>
                <Money value={r[k]} />
              </Td>
            ))}
          </tr>
        ))}
      </tbody>
      <tfoot>
        <tr className="font-bold">
          <Td colSpan={4}>جمع</Td>
          {sums.map((sum, i) => (
            <Td key={i}>
              <Money value={sum} />
            </Td>
          ))}
        </tr>
      </tfoot>
    </Table>
  );
}
