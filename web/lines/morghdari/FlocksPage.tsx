"use client";

import { useState, type ReactNode } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, errorText, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  ListView,
  Money,
  PageHeader,
  lazyDialog,
  useBusyAction,
  usePreloadWhenIdle,
  useToast,
  type BadgeTone,
} from "@/frame/ui";
import { formatJalali, toPersianDigits } from "@/framework/value";
import { rialsOrZero } from "@/archetypes/shared/lineKit";
import { WRITES, flocksQuery } from "./queries";
import { VACCINE_STATUS, measure, mortalityAlarm, weightAlarm, type Flock } from "./model";

// The dialogs come once the page is idle, or when first opened.
const PlacementDialog = lazyDialog(() => import("./FlockDialogs").then((m) => m.PlacementDialog));
const HallDialog = lazyDialog(() => import("./FlockDialogs").then((m) => m.HallDialog));
const DailyDialog = lazyDialog(() => import("./FlockDialogs").then((m) => m.DailyDialog));
const SaleDialog = lazyDialog(() => import("./FlockDialogs").then((m) => m.SaleDialog));
const RecordsDialog = lazyDialog(() => import("./FlockDialogs").then((m) => m.RecordsDialog));

const muted = "text-xs text-gray-600 dark:text-gray-400";
const TONE_TEXT: Readonly<Record<BadgeTone, string>> = {
  green: "bg-green-100 text-green-800 dark:bg-green-900 dark:text-green-200",
  amber: "bg-amber-100 text-amber-800 dark:bg-amber-900 dark:text-amber-200",
  red: "bg-red-100 text-red-800 dark:bg-red-900 dark:text-red-200",
  blue: "bg-blue-100 text-blue-800 dark:bg-blue-900 dark:text-blue-200",
  neutral: "bg-gray-100 text-gray-800 dark:bg-gray-800 dark:text-gray-200",
} as Record<BadgeTone, string>;

type Open =
  | { kind: "place" }
  | { kind: "hall" }
  | { kind: "daily"; flock: Flock }
  | { kind: "sell"; flock: Flock }
  | { kind: "records"; flock: Flock }
  | null;

export function FlocksPage() {
  const { can } = useSession();
  const [open, setOpen] = useState<Open>(null);
  const flocks = useQuery(flocksQuery());
  usePreloadWhenIdle(PlacementDialog, HallDialog, DailyDialog, SaleDialog, RecordsDialog);
  const close = () => setOpen(null);

  return (
    <div className="space-y-4">
      <PageHeader
        title="دوره‌های پرورش"
        description="جوجه‌ریزی، گزارش روزانه، مقایسه با استاندارد راس ۳۰۸، واکسن، فروش به کشتارگاه و سود دوره"
        actions={
          <>
            {can("settings.manage") && (
              <Button variant="secondary" onClick={() => setOpen({ kind: "hall" })}>
                سالن جدید
              </Button>
            )}
            {can("inventory.adjust") && <Button onClick={() => setOpen({ kind: "place" })}>جوجه‌ریزی</Button>}
          </>
        }
      />
      <ListView
        query={flocks}
        items={flocks.data}
        empty={{
          title: "دوره‌ای ثبت نشده",
          description: "ابتدا سالن تعریف و جوجه‌ریزی کنید.",
          action: can("inventory.adjust") ? { label: "جوجه‌ریزی", onClick: () => setOpen({ kind: "place" }) } : undefined,
        }}
      >
        {(rows) => (
          <div className="grid gap-4 lg:grid-cols-2">
            {rows.map((f) => (
              <FlockCard key={f.id} flock={f} onOpen={(kind) => setOpen({ kind, flock: f })} />
            ))}
          </div>
        )}
      </ListView>
      {open?.kind === "place" && <PlacementDialog onClose={close} />}
      {open?.kind === "hall" && <HallDialog onClose={close} />}
      {open?.kind === "daily" && <DailyDialog flock={open.flock} onClose={close} />}
      {open?.kind === "sell" && <SaleDialog flock={open.flock} onClose={close} />}
      {open?.kind === "records" && <RecordsDialog flock={open.flock} onClose={close} />}
    </div>
  );
}

function Figure({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className="rounded-lg border border-gray-200 p-2 dark:border-gray-700" role="group" aria-label={label}>
      <div className={muted}>{label}</div>
      <div className="font-bold">{children}</div>
    </div>
  );
}

function FlockCard({ flock: f, onOpen }: { flock: Flock; onOpen: (kind: "daily" | "sell" | "records") => void }) {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const active = f.status === "active";
  const k = f.kpi;
  const profit = rialsOrZero(f.profit);
  const vaccinate = (code: string) =>
    run(`vaccine-${code}`, async () => {
      try {
        await apiRequest(`/morghdari/flocks/${encodeURIComponent(f.id)}/vaccines`, { method: "POST", body: { code } });
        toast("واکسن ثبت شد", "success");
        await invalidateAfterWrite(qc, ...WRITES);
      } catch (e) {
        toast(errorText(e), "error");
      }
    });

  return (
    <Card
      title={`${f.hall} — ${f.breed || "مرغ گوشتی"}`}
      actions={active ? <Badge tone="green">روز {toPersianDigits(k.ageDays)}</Badge> : <Badge>بسته</Badge>}
    >
      <div className="space-y-3 text-sm">
        <div className={muted}>
          {`جوجه‌ریزی ${formatJalali(f.startDate, "d MMMM yyyy")}، ${measure(f.chicks)} قطعه`}
          {f.hatchery ? `، ${f.hatchery}` : ""}
        </div>
        <div className="grid grid-cols-3 gap-2">
          <Figure label="زنده">{measure(k.alive)}</Figure>
          <Figure label="تلفات">
            <span className={mortalityAlarm(k.mortalityPct) ? "font-bold text-red-700 dark:text-red-400" : undefined}>
              {measure(k.mortalityPct)}٪
            </span>
          </Figure>
          <Figure label="خوراک (کیلو)">{measure(k.feedKg)}</Figure>
          <Figure label="وزن نمونه">
            {k.lastAvgWeightKg === null || k.lastAvgWeightKg === "" ? "—" : `${measure(Number(k.lastAvgWeightKg) * 1000)} گ`}
          </Figure>
          <Figure label="ضریب تبدیل">{k.fcr === null ? "—" : measure(k.fcr)}</Figure>
          <Figure label="شاخص تولید">{k.epef === null ? "—" : measure(k.epef)}</Figure>
        </div>
        {active && (
          <div>
            {`استاندارد روز ${toPersianDigits(k.ageDays)}: ${measure(f.standard.weightG)} گرم`}
            {f.standard.weightPct !== null && (
              <>
                {"، "}
                <span
                  className={
                    weightAlarm(f.standard.weightPct) ? "font-bold text-red-700 dark:text-red-400" : "text-green-700 dark:text-green-400"
                  }
                >
                  {measure(f.standard.weightPct)}٪ استاندارد
                </span>
              </>
            )}
            {`، خوراک هر قطعه ${measure(f.standard.feedPerBirdActualG)} از ${measure(f.standard.feedPerBirdG)} گرم`}
          </div>
        )}
        {active && f.vaccines.length > 0 && (
          <div className="flex flex-wrap gap-1">
            {f.vaccines.map((v) => {
              const status = VACCINE_STATUS[v.status] ?? { label: v.status, tone: "neutral" as BadgeTone };
              const label = `روز ${toPersianDigits(v.step.day)}: ${v.step.name} (${status.label})`;
              return (
                <button
                  key={v.step.code}
                  type="button"
                  title={`${v.step.name} — ${v.step.route}`}
                  className={`rounded-full px-2 py-0.5 text-xs ${TONE_TEXT[status.tone]}`}
                  disabled={v.status === "done" || !can("inventory.adjust") || busy !== null}
                  onClick={() => void vaccinate(v.step.code)}
                >
                  {label}
                </button>
              );
            })}
          </div>
        )}
        <div>
          بهای دوره <Money value={f.cost} />
          {f.soldHeads > 0 && (
            <>
              ، فروش <Money value={f.revenue} />، سود{" "}
              <span className={profit < 0n ? "text-red-700 dark:text-red-400" : "text-green-700 dark:text-green-400"}>
                <Money value={f.profit} />
              </span>
              {f.perHead && (
                <>
                  {" ("}
                  <Money value={f.perHead} /> هر قطعه)
                </>
              )}
            </>
          )}
        </div>
        <div className="flex flex-wrap gap-2">
          {active && can("inventory.adjust") && (
            <Button size="sm" variant="secondary" onClick={() => onOpen("daily")}>
              گزارش روزانه
            </Button>
          )}
          {active && can("sales.invoice.create") && (
            <Button size="sm" onClick={() => onOpen("sell")}>
              فروش به کشتارگاه
            </Button>
          )}
          <Button size="sm" variant="ghost" onClick={() => onOpen("records")}>
            سوابق روزانه
          </Button>
        </div>
      </div>
    </Card>
  );
}
