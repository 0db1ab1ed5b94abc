"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  EmptyState,
  ErrorState,
  ListView,
  LoadingState,
  Money,
  PageHeader,
  Table,
  Td,
  Th,
  cn,
  lazyDialog,
  usePreloadWhenIdle,
  playElapsedMs,
  useBusyAction,
  usePlayClock,
} from "@/frame/ui";
import { joinParts, toPersianDigits } from "@/framework/value";
import { LineGate, playClockText, rialsOrZero } from "@/archetypes/shared/lineKit";
import { CANCEL_WINDOW_MS, packageState, type GamePlay, type GameStation } from "./model";
import { rialsText, stationsQuery, todayQuery, useStationsWrite } from "./queries";
import { StationName } from "./StationName";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.GAMENET_LINE);

// The dialogs come once the page is idle, or when first opened.
const StartDialog = lazyDialog(() => import("./StationDialogs").then((m) => m.StartDialog));
const BuffetDialog = lazyDialog(() => import("./StationDialogs").then((m) => m.BuffetDialog));
const MoveDialog = lazyDialog(() => import("./StationDialogs").then((m) => m.MoveDialog));
const BillDialog = lazyDialog(() => import("./StationDialogs").then((m) => m.BillDialog));
const StationEditor = lazyDialog(() => import("./StationDialogs").then((m) => m.StationEditor));
const TopUpDialog = lazyDialog(() => import("./StationDialogs").then((m) => m.TopUpDialog));

const muted = "text-xs text-gray-600 dark:text-gray-400";

export function StationsPage() {
  return (
    <LineGate line={loadLine}>
      <Stations />
    </LineGate>
  );
}

type Opened =
  | { kind: "start" | "buffet" | "move" | "bill" | "edit"; station: GameStation }
  | { kind: "new" | "topup" }
  | null;

function Stations() {
  const { can } = useSession();
  const [opened, setOpened] = useState<Opened>(null);
  const stations = useQuery({ ...stationsQuery(), refetchInterval: 30_000 });
  usePreloadWhenIdle(StartDialog, BuffetDialog, MoveDialog, BillDialog, StationEditor, TopUpDialog);
  const close = () => setOpened(null);
  const manages = can("settings.manage");

  return (
    <div className="space-y-4">
      <PageHeader
        title="دستگاه‌ها و زمان‌سنج"
        actions={
          <>
            {can("treasury.receive") && (
              <Button variant="outline" onClick={() => setOpened({ kind: "topup" })}>
                شارژ کارت
              </Button>
            )}
            {manages && <Button onClick={() => setOpened({ kind: "new" })}>دستگاه جدید</Button>}
          </>
        }
      />
      {stations.isPending ? (
        <LoadingState />
      ) : stations.isError ? (
        <ErrorState error={stations.error} onRetry={() => void stations.refetch()} />
      ) : stations.data.length === 0 ? (
        <Card>
          <EmptyState
            title="هنوز دستگاهی تعریف نشده"
            description={manages ? "هر کنسول، سیستم یا میز بازی را با «دستگاه جدید» تعریف کنید." : undefined}
            action={manages ? <Button onClick={() => setOpened({ kind: "new" })}>دستگاه جدید</Button> : undefined}
          />
        </Card>
      ) : (
        <div className="grid gap-3 sm:grid-cols-2 lg:grid-cols-3 xl:grid-cols-4">
          {stations.data.map((s) => (
            <StationCard
              key={s.id}
              station={s}
              mayPlay={can("sales.invoice.create")}
              mayEdit={manages}
              onOpen={(kind) => setOpened({ kind, station: s })}
            />
          ))}
        </div>
      )}
      <TodayTable />
      {opened?.kind === "start" && <StartDialog station={opened.station} onClose={close} />}
      {opened?.kind === "buffet" && opened.station.play && (
        <BuffetDialog station={opened.station} play={opened.station.play} onClose={close} />
      )}
      {opened?.kind === "move" && opened.station.play && (
        <MoveDialog station={opened.station} play={opened.station.play} stations={stations.data ?? []} onClose={close} />
      )}
      {opened?.kind === "bill" && opened.station.play && (
        <BillDialog station={opened.station} play={opened.station.play} onClose={close} />
      )}
      {(opened?.kind === "edit" || opened?.kind === "new") && (
        <StationEditor station={opened.kind === "edit" ? opened.station : null} onClose={close} />
      )}
      {opened?.kind === "topup" && <TopUpDialog onClose={close} />}
    </div>
  );
}

type CardAction = "start" | "buffet" | "move" | "bill" | "edit";

export function StationCard({
  station,
  mayPlay,
  mayEdit,
  onOpen,
}: {
  station: GameStation;
  mayPlay: boolean;
  mayEdit: boolean;
  onOpen: (kind: CardAction) => void;
}) {
  const write = useStationsWrite();
  const { busy, run } = useBusyAction();
  const play = station.play;
  const paused = !!play?.pausedAt;
  return (
    <Card
      className={cn(
        "relative",
        play && "border-2 border-[var(--kelvaro-primary)]",
        !station.active && "opacity-60",
      )}
    >
      <div data-testid={`station-${station.id}`} className="space-y-2">
        <div className="flex items-center justify-between gap-2">
          <span className="font-bold">
            <StationName name={station.name} />
          </span>
          {!station.active ? (
            <Badge>غیرفعال</Badge>
          ) : play ? (
            paused ? <Badge tone="amber">متوقف</Badge> : <Badge tone="green">در حال بازی</Badge>
          ) : (
            <Badge>آزاد</Badge>
          )}
        </div>
        <div className={muted}>
          {joinParts([
            station.kindLabel,
            `ساعتی ${rialsText(station.hourlyRate)}`,
            rialsOrZero(station.extraPlayerRate) !== 0n && `نفر اضافه ${rialsText(station.extraPlayerRate)}`,
          ])}
        </div>
        {play && (
          <>
            <PlayTimer play={play} />
            <div className="text-sm">{joinParts([play.personName || "مشتری گذری", `${toPersianDigits(play.players)} نفر`])}</div>
            <dl className="grid grid-cols-3 gap-1 text-sm">
              <div>
                <dt className={muted}>زمان</dt>
                <dd><Money value={play.time} /></dd>
              </div>
              <div>
                <dt className={muted}>بوفه</dt>
                <dd><Money value={play.buffet} /></dd>
              </div>
              <div>
                <dt className={muted}>جمع</dt>
                <dd><Money value={play.total} className="font-bold" /></dd>
              </div>
            </dl>
          </>
        )}
        <div className="flex flex-wrap gap-2">
          {mayPlay && play && (
            <>
              <Button size="sm" onClick={() => onOpen("bill")}>
                پایان و تسویه
              </Button>
              <Button
                size="sm"
                variant="outline"
                disabled={busy !== null}
                onClick={() => void run("pause", async () => void (await write(`/gamenet/plays/${play.id}/pause`, { on: !paused })))}
              >
                {paused ? "ادامه" : "توقف"}
              </Button>
              <Button size="sm" variant="outline" onClick={() => onOpen("buffet")}>
                بوفه
              </Button>
              <Button size="sm" variant="outline" disabled={busy !== null} onClick={() => onOpen("move")}>
                انتقال
              </Button>
              {rialsOrZero(play.buffet) === 0n && (
                <CancelButton
                  play={play}
                  disabled={busy !== null}
                  onCancel={() => void run("cancel", async () => void (await write(`/gamenet/plays/${play.id}/cancel`)))}
                />
              )}
            </>
          )}
          {mayPlay && !play && station.active && (
            <Button size="sm" onClick={() => onOpen("start")}>
              شروع
            </Button>
          )}
          {mayEdit && (
            <Button size="sm" variant="ghost" onClick={() => onOpen("edit")}>
              ویرایش
            </Button>
          )}
        </div>
      </div>
    </Card>
  );
}

/** The live part of a card: only this (and the cancel button) re-renders on each tick. */
export function PlayTimer({ play }: { play: GamePlay }) {
  const elapsed = playElapsedMs(play, usePlayClock());
  const pack = play.plannedMinutes != null ? packageState(play.plannedMinutes, elapsed) : null;
  return (
    <>
      {pack?.over && (
        <span aria-hidden className="pointer-events-none absolute inset-0 rounded-xl border-2 border-red-600" data-testid="overtime-border" />
      )}
      <div dir="ltr" className="text-end font-mono text-2xl" data-testid="play-clock">
        {toPersianDigits(playClockText(elapsed))}
      </div>
      {pack &&
        (pack.over ? (
          <div className="text-sm font-bold text-red-600 dark:text-red-400">{`اضافه‌وقت ${toPersianDigits(pack.minutes)} دقیقه`}</div>
        ) : (
          <div className="text-sm">{`باقی‌مانده ${toPersianDigits(pack.minutes)} دقیقه`}</div>
        ))}
    </>
  );
}

function CancelButton({ play, disabled, onCancel }: { play: GamePlay; disabled: boolean; onCancel: () => void }) {
  const elapsed = playElapsedMs(play, usePlayClock());
  if (elapsed >= CANCEL_WINDOW_MS) return null;
  return (
    <Button size="sm" variant="outline" disabled={disabled} onClick={onCancel}>
      لغو
    </Button>
  );
}

const hourMinute = (iso: string) => {
  const d = new Date(iso);
  return Number.isNaN(d.getTime())
    ? ""
    : toPersianDigits(`${String(d.getHours()).padStart(2, "0")}:${String(d.getMinutes()).padStart(2, "0")}`);
};

function TodayTable() {
  const today = useQuery(todayQuery());
  return (
    <Card title="جلسات امروز">
      <ListView query={today} items={today.data} empty={{ title: "امروز جلسه‌ای تسویه نشده" }}>
        {(rows) => (
          <Table>
            <thead>
              <tr>
                <Th>دستگاه</Th>
                <Th>شروع</Th>
                <Th>پایان</Th>
                <Th>دقیقه</Th>
                <Th>نفر</Th>
                <Th>هزینه زمان</Th>
                <Th>بوفه</Th>
              </tr>
            </thead>
            <tbody>
              {rows.map((p) => (
                <tr key={p.id}>
                  <Td>
                    <StationName name={p.station} />
                  </Td>
                  <Td><span dir="ltr">{hourMinute(p.startedAt)}</span></Td>
                  <Td><span dir="ltr">{hourMinute(p.endedAt)}</span></Td>
                  <Td>{toPersianDigits(p.minutes)}</Td>
                  <Td>{toPersianDigits(p.players)}</Td>
                  <Td><Money value={p.timeAmount} /></Td>
                  <Td><Money value={p.buffet} /></Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
    </Card>
  );
}
