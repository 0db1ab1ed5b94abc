"use client";

import { useState, type ReactNode } from "react";
import { Plus } from "lucide-react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  EmptyState,
  ErrorState,
  LoadingState,
  Money,
  PageHeader,
  lazyDialog,
  usePreloadWhenIdle,
  PageAction,
} from "@/frame/ui";
import { formatJalali, joinParts } from "@/framework/value";
import { barPercent, measure, type GreenhouseHouse } from "./model";
import { ghHousesQuery } from "./queries";

// The dialogs come once the page is idle, or when first opened.
const NewHouseDialog = lazyDialog(() => import("./HouseDialogs").then((m) => m.NewHouseDialog));
const SaleDialog = lazyDialog(() => import("./HouseDialogs").then((m) => m.SaleDialog));
const PickDialog = lazyDialog(() => import("./HouseDialogs").then((m) => m.PickDialog));
const ClimateDialog = lazyDialog(() => import("./HouseDialogs").then((m) => m.ClimateDialog));
const InputsDialog = lazyDialog(() => import("./HouseDialogs").then((m) => m.InputsDialog));
const LaborDialog = lazyDialog(() => import("./HouseDialogs").then((m) => m.LaborDialog));
const CycleDialog = lazyDialog(() => import("./HouseDialogs").then((m) => m.CycleDialog));

type DialogKind = "pick" | "climate" | "inputs" | "labor" | "cycle";

export function HousesPage() {
  const { can } = useSession();
  const board = useQuery(ghHousesQuery());
  const [open, setOpen] = useState<{ kind: DialogKind; house: GreenhouseHouse } | null>(null);
  const [newHouse, setNewHouse] = useState(false);
  const [selling, setSelling] = useState(false);
  const close = () => setOpen(null);
  usePreloadWhenIdle(NewHouseDialog, SaleDialog, PickDialog, ClimateDialog, InputsDialog, LaborDialog, CycleDialog);

  let body: ReactNode;
  if (board.isError) body = <ErrorState error={board.error} onRetry={() => void board.refetch()} />;
  else if (!board.data) body = <LoadingState />;
  else if (board.data.houses.length === 0) body = <EmptyState title="سالنی تعریف نشده" action={can("settings.manage") ? { label: "سالن جدید", onClick: () => setNewHouse(true) } : undefined} />;
  else
    body = (
      <div className="grid gap-4 lg:grid-cols-2">
        {board.data.houses.map((house) => (
          <HouseCard
            key={house.id}
            house={house}
            ready={board.data?.ready === true}
            onOpen={(kind) => setOpen({ kind, house })}
          />
        ))}
      </div>
    );

  return (
    <div className="space-y-4">
      <PageHeader
        title="سالن‌ها و برداشت"
        description="دوره کشت هر سالن، اقلیم روزانه، برداشت درجه‌بندی‌شده، بهای هر کیلو و عملکرد هر متر مربع"
        actions={
          <>
            {can("settings.manage") && (
              <PageAction onClick={() => setNewHouse(true)}>
                <Plus className="size-4" aria-hidden />
                سالن جدید
              </PageAction>
            )}
            {can("sales.invoice.create") && (
              <Button variant="secondary" onClick={() => setSelling(true)}>
                فروش به بارفروش
              </Button>
            )}
          </>
        }
      />
      {body}
      {newHouse && <NewHouseDialog onClose={() => setNewHouse(false)} />}
      {selling && <SaleDialog onClose={() => setSelling(false)} />}
      {open?.kind === "pick" && open.house.cycle && <PickDialog house={open.house} onClose={close} />}
      {open?.kind === "climate" && <ClimateDialog house={open.house} onClose={close} />}
      {open?.kind === "inputs" && open.house.cycle && <InputsDialog house={open.house} onClose={close} />}
      {open?.kind === "labor" && open.house.cycle && <LaborDialog house={open.house} onClose={close} />}
      {open?.kind === "cycle" && <CycleDialog house={open.house} onClose={close} />}
    </div>
  );
}

function Figure({ label, value }: { label: string; value: string }) {
  return (
    <div className="rounded-lg bg-gray-50 p-2 text-center dark:bg-gray-800">
      <div className="text-xs text-gray-600 dark:text-gray-400">{label}</div>
      <div className="font-bold">{value}</div>
    </div>
  );
}

function HouseCard({ house, ready, onOpen }: { house: GreenhouseHouse; ready: boolean; onOpen: (kind: DialogKind) => void }) {
  const { can } = useSession();
  const { cycle, climate } = house;
  const active = cycle?.status === "active";
  return (
    <Card
      title={`${house.name} — ${measure(house.areaM2)} م²`}
      actions={
        active ? <Badge tone="green">{`${cycle.crop} ${cycle.variety ?? ""}`.trim()}</Badge> : <Badge>بدون کشت فعال</Badge>
      }
    >
      <div className="space-y-3 text-sm">
        {climate && (
          <div className="flex flex-wrap items-center gap-2" data-testid="climate">
            <span>
              {`اقلیم ${formatJalali(climate.day, "d MMMM")}: `}
              {joinParts([
                climate.tempMin !== null && climate.tempMin !== undefined
                  ? `${measure(climate.tempMin)} تا ${measure(climate.tempMax)}°`
                  : null,
                climate.humidity !== null && climate.humidity !== undefined ? `رطوبت ${measure(climate.humidity)}٪` : null,
                climate.ec !== null && climate.ec !== undefined ? `EC ${measure(climate.ec)}` : null,
                climate.ph !== null && climate.ph !== undefined ? `pH ${measure(climate.ph)}` : null,
              ])}
            </span>
            {(climate.alerts ?? []).map((alert) => (
              <Badge key={alert} tone="red">
                {alert}
              </Badge>
            ))}
          </div>
        )}
        {cycle ? (
          <>
            <div
              role="progressbar"
              aria-label={`پیشرفت ${house.name}`}
              aria-valuemin={0}
              aria-valuemax={100}
              aria-valuenow={barPercent(cycle.progressPct)}
              className="h-2 overflow-hidden rounded-full bg-gray-200 dark:bg-gray-700"
            >
              <div className="h-full bg-green-600" style={{ width: `${barPercent(cycle.progressPct)}%` }} />
            </div>
            <div>
              {joinParts([
                `${measure(cycle.progressPct)}٪ از عملکرد مورد انتظار ${measure(cycle.expectedKg)} کیلو`,
                `${measure(cycle.plants)} بوته`,
                `از ${formatJalali(cycle.startDate, "d MMMM")}`,
              ])}
            </div>
            <div className="grid grid-cols-4 gap-2">
              <Figure label="درجه یک" value={measure(cycle.g1Kg)} />
              <Figure label="درجه دو" value={measure(cycle.g2Kg)} />
              <Figure label="ضایعات" value={measure(cycle.wasteKg)} />
              <Figure label="کیلو/م²" value={measure(cycle.yieldPerM2)} />
            </div>
            <div className="flex flex-wrap items-center gap-1">
              <span>بهای دوره</span> <Money value={cycle.cost} />
              {cycle.costPerKg && (
                <>
                  <span>، بهای هر کیلو</span> <Money value={cycle.costPerKg} />
                </>
              )}
              {cycle.g1Pct !== null && cycle.g1Pct !== undefined && <span>{`، سهم درجه یک ${measure(cycle.g1Pct)}٪`}</span>}
              {cycle.todayKg > 0 && <span>{`، امروز ${measure(cycle.todayKg)} کیلو`}</span>}
            </div>
          </>
        ) : (
          <p className="text-gray-600 dark:text-gray-400">دوره‌ای ثبت نشده</p>
        )}
        {can("inventory.adjust") && (
          <div className="flex flex-wrap gap-2">
            {active ? (
              <>
                <Button size="sm" disabled={!ready} onClick={() => onOpen("pick")}>
                  برداشت روزانه
                </Button>
                <Button size="sm" variant="secondary" onClick={() => onOpen("inputs")}>
                  کود و سم
                </Button>
                <Button size="sm" variant="secondary" onClick={() => onOpen("labor")}>
                  کارگر
                </Button>
              </>
            ) : (
              <Button size="sm" onClick={() => onOpen("cycle")}>
                دوره کشت جدید
              </Button>
            )}
            <Button size="sm" variant="outline" onClick={() => onOpen("climate")}>
              ثبت اقلیم
            </Button>
          </div>
        )}
      </div>
    </Card>
  );
}
