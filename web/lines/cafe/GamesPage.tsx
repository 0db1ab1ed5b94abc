"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { Settings, Users } from "lucide-react";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  EmptyState,
  Money,
  PageHeader,
  RecordView,
  cn,
  playElapsedMs,
  useBusyAction,
  usePlayClock,
  lazyDialog,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { joinParts, toPersianDigits } from "@/framework/value";
import { LineGate, playClockText } from "@/archetypes/shared/lineKit";
import { cafeBoardQuery, useBoardWrite } from "./queries";
import {
  BILLING_SHORT,
  billedMinutes,
  groupByArea,
  playCharge,
  type CafeGame,
  type CafeTable,
  type GameTimerSettings,
} from "./model";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.CAFE_LINE);

export function GamesPage() {
  return (
    <LineGate line={loadLine}>
      <Games />
    </LineGate>
  );
}

// The dialogs come once the page is idle, or when first opened.
const StartDialog = lazyDialog(() => import("./GameDialogs").then((m) => m.StartDialog));
const PlayersDialog = lazyDialog(() => import("./GameDialogs").then((m) => m.PlayersDialog));
const EndDialog = lazyDialog(() => import("./GameDialogs").then((m) => m.EndDialog));
const SettingsForm = lazyDialog(() => import("./GameDialogs").then((m) => m.SettingsForm));

type Opened = { kind: "start" | "players" | "end"; table: CafeTable } | { kind: "settings" } | null;

function Games() {
  const { can } = useSession();
  const [opened, setOpened] = useState<Opened>(null);
  const board = useQuery({ ...cafeBoardQuery(), refetchInterval: 30_000 });
  const settings = board.data?.settings;
  const mayPlay = can("sales.invoice.create");
  usePreloadWhenIdle(StartDialog, PlayersDialog, EndDialog, SettingsForm);

  return (
    <div className="space-y-4">
      <PageHeader
        title="میزهای بازی و زمان‌سنج"
        description={
          settings &&
          `زمان گرد به ${toPersianDigits(settings.roundMinutes)} دقیقه، حداقل ${toPersianDigits(settings.minMinutes)} دقیقه، ${BILLING_SHORT[settings.billing] ?? ""}`
        }
        actions={
          can("settings.manage") && (
            <Button
              variant="outline"
              aria-label="تنظیمات زمان‌سنج"
              title="تنظیمات زمان‌سنج"
              disabled={!settings}
              onClick={() => setOpened({ kind: "settings" })}
            >
              <Settings className="h-4 w-4" aria-hidden />
            </Button>
          )
        }
      />
      <RecordView query={board}>
        {(data) =>
          data.tables.length === 0 ? (
            <EmptyState title="میزی تعریف نشده" description="در «سالن، میز و سفارش» میزهای کافه و بازی را بسازید." action={{ label: "سالن، میز و سفارش", href: "/x/table" }} />
          ) : (
            groupByArea(data.tables).map(([area, tables]) => (
              <section key={area} className="space-y-2">
                <h2 className="font-bold">{area}</h2>
                <div className="grid gap-3 sm:grid-cols-2 lg:grid-cols-3">
                  {tables.map((t) => (
                    <TableCard
                      key={t.id}
                      table={t}
                      settings={data.settings}
                      mayPlay={mayPlay}
                      onOpen={(kind) => setOpened({ kind, table: t })}
                    />
                  ))}
                </div>
              </section>
              ))
          )
        }
      </RecordView>
      {opened?.kind === "start" && board.data && (
        <StartDialog table={opened.table} items={board.data.playItems} onClose={() => setOpened(null)} />
      )}
      {opened?.kind === "players" && opened.table.session && (
        <PlayersDialog table={opened.table} game={opened.table.session} onClose={() => setOpened(null)} />
      )}
      {opened?.kind === "end" && opened.table.session && (
        <EndDialog table={opened.table} game={opened.table.session} onClose={() => setOpened(null)} />
      )}
      {opened?.kind === "settings" && settings && <SettingsForm settings={settings} onClose={() => setOpened(null)} />}
    </div>
  );
}

function TableCard({
  table,
  settings,
  mayPlay,
  onOpen,
}: {
  table: CafeTable;
  settings: GameTimerSettings;
  mayPlay: boolean;
  onOpen: (kind: "start" | "players" | "end") => void;
}) {
  const write = useBoardWrite();
  const { busy, run } = useBusyAction();
  const game = table.session;
  const paused = game?.status === "paused";
  return (
    <Card
      className={cn(game && (paused ? "border-amber-500 dark:border-amber-500" : "border-green-600 dark:border-green-600"))}
    >
      <div data-testid={`table-${table.id}`} className="space-y-2">
        <div className="flex items-center justify-between gap-2">
          <span className="font-bold">{table.name}</span>
          {game ? (
            paused ? <Badge tone="amber">توقف</Badge> : <Badge tone="green">در حال بازی</Badge>
          ) : (
            <Badge>آزاد</Badge>
          )}
        </div>
        {game ? (
          <>
            <GameTimer game={game} settings={settings} />
            {mayPlay && (
              <div className="flex flex-wrap gap-2">
                <Button
                  size="sm"
                  variant="outline"
                  disabled={busy !== null}
                  onClick={() =>
                    void run("pause", async () => {
                      await write(`/cafe/sessions/${game.id}`, { action: paused ? "resume" : "pause" });
                    })
                  }
                >
                  {paused ? "ادامه" : "توقف"}
                </Button>
                <Button size="sm" variant="outline" aria-label={`نفرات ${table.name}`} title={`نفرات ${table.name}`} onClick={() => onOpen("players")}>
                  <Users className="h-4 w-4" aria-hidden />
                </Button>
                <Button size="sm" onClick={() => onOpen("end")}>
                  پایان
                </Button>
              </div>
            )}
          </>
        ) : (
          mayPlay && (
            <Button size="sm" onClick={() => onOpen("start")}>
              شروع بازی
            </Button>
          )
        )}
      </div>
    </Card>
  );
}

/** The live part of a card: only this re-renders on each tick of the clock. */
function GameTimer({ game, settings }: { game: CafeGame; settings: GameTimerSettings }) {
  const now = usePlayClock();
  const elapsed = playElapsedMs(game, now);
  const billed = billedMinutes(elapsed, settings);
  return (
    <div className="space-y-1">
      <div dir="ltr" className="text-end font-mono text-2xl" data-testid="game-clock">
        {toPersianDigits(playClockText(elapsed))}
      </div>
      <div className="text-sm text-gray-600 dark:text-gray-400">
        {joinParts([game.game.trim() || "بازی", `${toPersianDigits(game.players)} نفر`, `محاسبه ${toPersianDigits(billed)} دقیقه`])}
      </div>
      <div className="text-sm">
        تا این لحظه <Money value={playCharge(billed, game.players, settings.billing, game.ratePerHour)} />
      </div>
    </div>
  );
}

