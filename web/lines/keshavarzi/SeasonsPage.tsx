"use client";

import { useState, type ReactNode } from "react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  ListView,
  Money,
  PageHeader,
  lazyDialog,
  usePreloadWhenIdle,
  QueryError,
} from "@/frame/ui";
import { formatJalali, toPersianDigits } from "@/framework/value";
import { LineGate } from "@/archetypes/shared/lineKit";
import { plotsQuery, seasonsQuery } from "./queries";
import { IRRIGATION_LABEL, measure, type CropSeason } from "./model";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.KESHAVARZI_LINE);

// The dialogs come once the page is idle, or when first opened.
const PlotDialog = lazyDialog(() => import("./SeasonDialogs").then((m) => m.PlotDialog));
const NewSeasonDialog = lazyDialog(() => import("./SeasonDialogs").then((m) => m.NewSeasonDialog));
const InputsDialog = lazyDialog(() => import("./SeasonDialogs").then((m) => m.InputsDialog));
const ExpenseDialog = lazyDialog(() => import("./SeasonDialogs").then((m) => m.ExpenseDialog));
const LaborDialog = lazyDialog(() => import("./SeasonDialogs").then((m) => m.LaborDialog));
const HarvestDialog = lazyDialog(() => import("./SeasonDialogs").then((m) => m.HarvestDialog));
const SaleDialog = lazyDialog(() => import("./SeasonDialogs").then((m) => m.SaleDialog));
const EventsDialog = lazyDialog(() => import("./SeasonDialogs").then((m) => m.EventsDialog));

const muted = "text-xs text-gray-600 dark:text-gray-400";

type Operation = "inputs" | "expense" | "labor" | "harvest" | "sale" | "events";
type Open = { kind: "plot" } | { kind: "season" } | { kind: Operation; season: CropSeason } | null;

export function SeasonsPage() {
  return (
    <LineGate line={loadLine}>
      <Seasons />
    </LineGate>
  );
}

function Seasons() {
  const { can } = useSession();
  const [open, setOpen] = useState<Open>(null);
  const plots = useQuery(plotsQuery());
  const seasons = useQuery(seasonsQuery());
  // Which plots are under a season is known only once the seasons are read: until then (or after a
  // failure) no plot is drawn free or offered for a new season.
  const busyPlots = seasons.data ? new Set(seasons.data.filter((s) => s.status === "active").map((s) => String(s.plotId))) : null;
  const freePlots = plots.data && busyPlots ? plots.data.filter((p) => !busyPlots.has(String(p.id))) : null;
  const close = () => setOpen(null);
  usePreloadWhenIdle(PlotDialog, NewSeasonDialog, InputsDialog, ExpenseDialog, LaborDialog, HarvestDialog, SaleDialog, EventsDialog);

  return (
    <div className="space-y-4">
      <PageHeader
        title="زمین‌ها و فصل کشت"
        description="بهای هر محصول به تفکیک نهاده، هزینه نقدی و کارگر؛ برداشت، فروش، بهای هر هکتار و هر کیلو و سود"
        actions={
          <>
            {can("settings.manage") && (
              <Button variant="secondary" onClick={() => setOpen({ kind: "plot" })}>
                قطعه جدید
              </Button>
            )}
            {can("inventory.adjust") && <Button onClick={() => setOpen({ kind: "season" })}>فصل کشت جدید</Button>}
          </>
        }
      />
      {plots.data && plots.data.length > 0 && (
        <div className="flex flex-wrap gap-2" role="group" aria-label="قطعات">
          {plots.data.map((p) => {
            const busy = busyPlots?.has(String(p.id));
            const state = busyPlots === null ? "" : busy ? "، زیر کشت" : "، آزاد";
            return (
              <Badge key={p.id} tone={busy ? "green" : "neutral"}>
                {`${p.name}، ${toPersianDigits(p.areaHa)} هکتار، ${IRRIGATION_LABEL[p.irrigation] ?? p.irrigation}${state}`}
              </Badge>
            );
          })}
        </div>
      )}
      <QueryError query={plots} />
      <ListView query={seasons} items={seasons.data} empty={{ title: "فصل کشتی ثبت نشده", action: can("inventory.adjust") ? { label: "فصل کشت جدید", onClick: () => setOpen({ kind: "season" }) } : undefined }}>
        {(rows) => (
          <div className="grid gap-4 lg:grid-cols-2">
            {rows.map((s) => (
              <SeasonCard key={s.id} season={s} onOpen={(kind) => setOpen({ kind, season: s })} />
            ))}
          </div>
        )}
      </ListView>
      {open?.kind === "plot" && <PlotDialog onClose={close} />}
      {open?.kind === "season" && (
        <NewSeasonDialog plots={freePlots} reads={[plots, seasons]} onClose={close} />
      )}
      {open?.kind === "inputs" && <InputsDialog season={open.season} onClose={close} />}
      {open?.kind === "expense" && <ExpenseDialog season={open.season} onClose={close} />}
      {open?.kind === "labor" && <LaborDialog season={open.season} onClose={close} />}
      {open?.kind === "harvest" && <HarvestDialog season={open.season} onClose={close} />}
      {open?.kind === "sale" && <SaleDialog season={open.season} onClose={close} />}
      {open?.kind === "events" && <EventsDialog season={open.season} onClose={close} />}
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

function SeasonCard({ season: s, onOpen }: { season: CropSeason; onOpen: (kind: Operation) => void }) {
  const { can } = useSession();
  const active = s.status === "active";
  const costs = can("inventory.adjust") && active;
  const profitNegative = String(s.profit).trim().startsWith("-");
  return (
    <Card
      title={`${s.crop}${s.variety ? ` (${s.variety})` : ""} — ${s.plot}`}
      actions={active ? <Badge tone="green">در جریان</Badge> : <Badge>بسته</Badge>}
    >
      <div className="space-y-3 text-sm">
        <div className={muted}>{`${measure(s.areaHa)} هکتار، از ${formatJalali(s.startDate, "d MMMM yyyy")}`}</div>
        <div className="grid grid-cols-3 gap-2">
          <Figure label="نهاده">
            <Money value={s.costs.inputs} />
          </Figure>
          <Figure label="کارگر">
            <Money value={s.costs.labor} />
          </Figure>
          <Figure label="هزینه نقدی">
            <Money value={s.costs.cash} />
          </Figure>
        </div>
        <div>
          بهای کل <Money value={s.cost} />
          {s.costPerHa && (
            <>
              ، هر هکتار <Money value={s.costPerHa} />
            </>
          )}
        </div>
        {Number(s.harvestKg) > 0 && (
          <div>
            {`برداشت ${measure(s.harvestKg)} کیلو`}
            {s.yieldKgPerHa !== null && s.yieldKgPerHa !== undefined && ` (${measure(s.yieldKgPerHa)} کیلو در هکتار)`}
            {s.costPerKg && (
              <>
                ، بهای هر کیلو <Money value={s.costPerKg} />
              </>
            )}
          </div>
        )}
        {s.revenue !== "0" && (
          <div>
            {`فروش ${measure(s.soldKg)} کیلو، `}
            <Money value={s.revenue} />، سود{" "}
            <span className={profitNegative ? "text-red-700 dark:text-red-400" : "text-green-700 dark:text-green-400"}>
              <Money value={s.profit} />
            </span>
          </div>
        )}
        <div className="flex flex-wrap gap-2">
          {costs && (
            <>
              <Button size="sm" variant="secondary" onClick={() => onOpen("inputs")}>
                مصرف نهاده
              </Button>
              <Button size="sm" variant="secondary" onClick={() => onOpen("expense")}>
                هزینه نقدی
              </Button>
              <Button size="sm" variant="secondary" onClick={() => onOpen("labor")}>
                کارگر روزمزد
              </Button>
              <Button size="sm" onClick={() => onOpen("harvest")}>
                برداشت
              </Button>
            </>
          )}
          {can("sales.invoice.create") && Number(s.harvestKg) > Number(s.soldKg) && (
            <Button size="sm" variant="secondary" onClick={() => onOpen("sale")}>
              فروش محصول
            </Button>
          )}
          <Button size="sm" variant="ghost" onClick={() => onOpen("events")}>
            ریز عملیات
          </Button>
        </div>
      </div>
    </Card>
  );
}
