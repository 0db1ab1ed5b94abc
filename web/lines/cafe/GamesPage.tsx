"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { Settings, Users } from "lucide-react";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  EmptyState,
  Field,
  FormDialog,
  Input,
  Money,
  PageHeader,
  RecordView,
  Select,
  cn,
  playElapsedMs,
  useBusyAction,
  usePlayClock,
  useToast,
} from "@/frame/ui";
import { TABLE_ORDERS_KEY } from "@/archetypes/table";
import { formatMoney, joinParts, readCount, toPersianDigits } from "@/framework/value";
import { LineGate, playClockText } from "@/archetypes/shared/lineKit";
import { CAFE_LINE } from "./config";
import { cafeBoardQuery } from "./queries";
import {
  BILLING_LABELS,
  BILLING_SHORT,
  CAFE_BOARD_KEY,
  billedMinutes,
  groupByArea,
  playCharge,
  rateRials,
  type CafeBilling,
  type CafeGame,
  type CafeTable,
  type GameTimerSettings,
  type PlayItem,
} from "./model";


export function GamesPage() {
  return (
    <LineGate line={CAFE_LINE}>
      <Games />
    </LineGate>
  );
}

type Opened = { kind: "start" | "players" | "end"; table: CafeTable } | { kind: "settings" } | null;

function Games() {
  const { can } = useSession();
  const [opened, setOpened] = useState<Opened>(null);
  const board = useQuery({ ...cafeBoardQuery(), refetchInterval: 30_000 });
  const settings = board.data?.settings;
  const mayPlay = can("sales.invoice.create");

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
            <EmptyState title="میزی تعریف نشده" description="در «سالن، میز و سفارش» میزهای کافه و بازی را بسازید." />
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

function useBoardWrite() {
  const qc = useQueryClient();
  return async (path: string, body?: unknown) => {
    const answer = await apiRequest<unknown>(path, { method: "POST", body });
    await invalidateAfterWrite(qc, CAFE_BOARD_KEY, TABLE_ORDERS_KEY);
    return answer;
  };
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

function StartDialog({ table, items, onClose }: { table: CafeTable; items: PlayItem[]; onClose: () => void }) {
  const write = useBoardWrite();
  const toast = useToast();
  const [itemId, setItemId] = useState(items[0]?.id ?? "");
  const [players, setPlayers] = useState(toPersianDigits(Math.min(4, table.seats)));
  const [game, setGame] = useState("");
  const [error, setError] = useState<string | null>(null);

  const submit = async () => {
    const read = readCount(players, { min: 1, empty: 1 });
    if (!read.ok) {
      setError(read.error);
      return false;
    }
    await write("/cafe/sessions", { tableId: table.id, playItemId: itemId, players: read.value, game: game.trim() });
    toast(`زمان‌سنج ${table.name} شروع شد`, "success");
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`شروع بازی — ${table.name}`}
      submitLabel="شروع"
      submitDisabled={items.length === 0}
      successMessage={null}
      onSubmit={submit}
    >
      {items.length === 0 ? (
        <p className="text-sm text-red-600 dark:text-red-400">خدمتی با نام «بازی» (مثلاً «ساعت بازی») تعریف نشده است.</p>
      ) : (
        <Field label="نرخ">
          <Select data-autofocus value={itemId} onChange={(e) => setItemId(e.target.value)}>
            {items.map((i) => (
              <option key={i.id} value={i.id}>
                {`${i.name} — ${formatMoney(rateRials(i.salePrice))} ریال در ساعت`}
              </option>
            ))}
          </Select>
        </Field>
      )}
      <PlayersField value={players} error={error} onChange={(v) => (setPlayers(v), setError(null))} />
      <Field label="نام بازی (اختیاری)">
        <Input value={game} onChange={(e) => setGame(e.target.value)} />
      </Field>
    </FormDialog>
  );
}

function PlayersField({ value, error, onChange, autoFocus }: { value: string; error: string | null; onChange: (v: string) => void; autoFocus?: boolean }) {
  return (
    <Field label="تعداد نفرات" error={error}>
      <Input inputMode="numeric" dir="ltr" data-autofocus={autoFocus || undefined} value={value} onChange={(e) => onChange(e.target.value)} />
    </Field>
  );
}

function PlayersDialog({ table, game, onClose }: { table: CafeTable; game: CafeGame; onClose: () => void }) {
  const write = useBoardWrite();
  const [players, setPlayers] = useState(toPersianDigits(game.players));
  const [error, setError] = useState<string | null>(null);
  return (
    <FormDialog
      open
      onClose={onClose}
      title="تغییر تعداد نفرات"
      submitLabel="ثبت"
      onSubmit={async () => {
        const read = readCount(players, { min: 1, empty: 1 });
        if (!read.ok) {
          setError(read.error);
          return false;
        }
        await write(`/cafe/sessions/${game.id}`, { action: "players", players: read.value });
      }}
      successMessage={`تعداد نفرات ${table.name} ثبت شد`}
    >
      <PlayersField autoFocus value={players} error={error} onChange={(v) => (setPlayers(v), setError(null))} />
    </FormDialog>
  );
}

function EndDialog({ table, game, onClose }: { table: CafeTable; game: CafeGame; onClose: () => void }) {
  const write = useBoardWrite();
  const end = async () => {
    const answer = await write(`/cafe/sessions/${game.id}/stop`);
    const billed = (answer as { billedMinutes?: number } | null)?.billedMinutes ?? 0;
    return `${toPersianDigits(billed)} دقیقه بازی به سفارش ${table.name} اضافه شد`;
  };
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`پایان بازی — ${table.name}`}
      submitLabel="پایان و افزودن به سفارش"
      onSubmit={end}
      successMessage={(notice) => notice as string}
    >
      <p className="text-sm">
        هزینه زمان بازی به سفارش باز این میز اضافه می‌شود و در «سالن، میز و سفارش» همراه سفارش‌های دیگر تسویه می‌شود.
      </p>
    </FormDialog>
  );
}

function SettingsForm({ settings, onClose }: { settings: GameTimerSettings; onClose: () => void }) {
  const qc = useQueryClient();
  const [round, setRound] = useState(toPersianDigits(settings.roundMinutes));
  const [min, setMin] = useState(toPersianDigits(settings.minMinutes));
  const [billing, setBilling] = useState<CafeBilling>(settings.billing);
  const [errors, setErrors] = useState<{ round?: string; min?: string }>({});
  return (
    <FormDialog
      open
      onClose={onClose}
      title="تنظیمات زمان‌سنج"
      successMessage="تنظیمات ذخیره شد"
      onSubmit={async () => {
        const roundRead = readCount(round, { min: 1, empty: 1 });
        const minRead = readCount(min, { min: 0, empty: 0 });
        if (!roundRead.ok || !minRead.ok) {
          setErrors({ round: roundRead.ok ? undefined : roundRead.error, min: minRead.ok ? undefined : minRead.error });
          return false;
        }
        await apiRequest("/cafe/settings", {
          method: "PUT",
          body: { roundMinutes: roundRead.value, minMinutes: minRead.value, billing },
        });
        await invalidateAfterWrite(qc, CAFE_BOARD_KEY, TABLE_ORDERS_KEY);
      }}
    >
      <Field label="گردکردن به (دقیقه)" error={errors.round}>
        <Input data-autofocus inputMode="numeric" dir="ltr" value={round} onChange={(e) => setRound(e.target.value)} />
      </Field>
      <Field label="حداقل زمان (دقیقه)" error={errors.min}>
        <Input inputMode="numeric" dir="ltr" value={min} onChange={(e) => setMin(e.target.value)} />
      </Field>
      <Field label="شیوه محاسبه">
        <Select value={billing} onChange={(e) => setBilling(e.target.value as CafeBilling)}>
          {(Object.keys(BILLING_LABELS) as CafeBilling[]).map((b) => (
            <option key={b} value={b}>
              {BILLING_LABELS[b]}
            </option>
          ))}
        </Select>
      </Field>
    </FormDialog>
  );
}
