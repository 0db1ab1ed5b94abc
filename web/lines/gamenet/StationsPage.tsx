"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, errorText, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  EmptyState,
  Dialog,
  ErrorState,
  Field,
  FormDialog,
  Input,
  ListView,
  LoadingState,
  Money,
  MoneyInput,
  PageHeader,
  RecordView,
  Select,
  Table,
  Td,
  Th,
  cn,
  playElapsedMs,
  useBusyAction,
  usePlayClock,
  useToast,
} from "@/frame/ui";
import { SettleAndPost, useSettlementSubmit, SettleFormDialog } from "@/shared/settlement";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { formatIsoJalali, formatMoney, joinParts, toPersianDigits } from "@/framework/value";
import { LineGate, playClockText, rialsOrZero } from "@/archetypes/shared/lineKit";
import { GAMENET_LINE } from "./config";
import {
  CANCEL_WINDOW_MS,
  STATIONS_KEY,
  STATION_KINDS,
  TODAY_KEY,
  packageDigits,
  packageState,
  type GamePlay,
  type GameStation,
  type SettledPlay,
  type StationKind,
} from "./model";
import { playBillQuery, stationsQuery, todayQuery } from "./queries";

const WRITES = [STATIONS_KEY, TODAY_KEY];
const muted = "text-xs text-gray-600 dark:text-gray-400";
const rialsText = (v: string | bigint) => formatMoney(typeof v === "bigint" ? v : rialsOrZero(v));

export function StationsPage() {
  return (
    <LineGate line={GAMENET_LINE}>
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
        <ErrorState message={errorText(stations.error)} onRetry={() => void stations.refetch()} />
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

export function useStationsWrite() {
  const qc = useQueryClient();
  return async <T,>(path: string, body: unknown = {}, method: "POST" | "PUT" = "POST") => {
    const answer = await apiRequest<T>(path, { method, body });
    await invalidateAfterWrite(qc, ...WRITES);
    return answer;
  };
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
          <span className="font-bold">{station.name}</span>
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

function StartDialog({ station, onClose }: { station: GameStation; onClose: () => void }) {
  const write = useStationsWrite();
  const [players, setPlayers] = useState(1);
  const [planned, setPlanned] = useState("");
  const [person, setPerson] = useState<Person | null>(null);
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`شروع ${station.name}`}
      submitLabel="شروع زمان"
      successMessage={null}
      onSubmit={async () => {
        await write(`/gamenet/stations/${station.id}/start`, {
          players,
          personId: person ? String(person.id) : null,
          plannedMinutes: planned === "" ? null : Number(planned),
        });
      }}
    >
      <div className="space-y-1 text-sm">
        <span className="font-medium">تعداد نفر/دسته</span>
        <div className="flex gap-2" role="group" aria-label="تعداد نفر/دسته">
          {[1, 2, 3, 4].map((n) => (
            <Button
              key={n}
              size="sm"
              variant={players === n ? "primary" : "outline"}
              aria-pressed={players === n}
              data-autofocus={n === 1 || undefined}
              onClick={() => setPlayers(n)}
            >
              {toPersianDigits(n)}
            </Button>
          ))}
        </div>
      </div>
      <Field label="بسته زمانی (دقیقه، اختیاری)">
        <Input dir="ltr" inputMode="numeric" value={planned} onChange={(e) => setPlanned(packageDigits(e.target.value))} />
      </Field>
      <div className="flex gap-2">
        {[30, 60, 120].map((m) => (
          <Button key={m} size="sm" variant="outline" onClick={() => setPlanned(String(m))}>
            {toPersianDigits(m)}
          </Button>
        ))}
      </div>
      <Field label="مشتری (اختیاری، برای کارت شارژی)">
        <PersonPicker label="مشتری (اختیاری، برای کارت شارژی)" placeholder="نام یا موبایل…" value={person} onChange={setPerson} />
      </Field>
    </FormDialog>
  );
}

function BuffetDialog({ station, play, onClose }: { station: GameStation; play: GamePlay; onClose: () => void }) {
  const write = useStationsWrite();
  const toast = useToast();
  const [item, setItem] = useState<Item | null>(null);
  const [qty, setQty] = useState(1);
  const [round, setRound] = useState(0);
  const add = async () => {
    if (!item) return false;
    await write(`/gamenet/plays/${play.id}/buffet`, { itemId: String(item.id), qty });
    toast(`${item.name} اضافه شد`, "success");
    setItem(null);
    setQty(1);
    setRound((r) => r + 1);
    // The dialog stays for the next item.
    return false;
  };
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`بوفه — ${station.name}`}
      focusKey={String(round)}
      submitLabel="افزودن به حساب"
      submitDisabled={!item}
      cancelLabel="بستن"
      onSubmit={add}
    >
      <div className="space-y-3" key={round}>
        <div data-autofocus>
          <ItemPicker label="کالا" placeholder="جستجو یا بارکد…" value={item} onChange={setItem} />
        </div>
        <div className="flex items-center gap-2">
          <Button size="sm" variant="outline" aria-label="کم کردن" disabled={qty <= 1} onClick={() => setQty((q) => Math.max(1, q - 1))}>
            −
          </Button>
          <span data-testid="buffet-qty">{toPersianDigits(qty)}</span>
          <Button size="sm" variant="outline" aria-label="زیاد کردن" disabled={qty >= 50} onClick={() => setQty((q) => Math.min(50, q + 1))}>
            +
          </Button>
        </div>
      </div>
    </FormDialog>
  );
}

function MoveDialog({
  station,
  play,
  stations,
  onClose,
}: {
  station: GameStation;
  play: GamePlay;
  stations: GameStation[];
  onClose: () => void;
}) {
  const write = useStationsWrite();
  const { busy, run } = useBusyAction();
  const free = stations.filter((s) => s.active && !s.play && s.id !== station.id);
  return (
    <Dialog open onClose={onClose} title={`انتقال ${station.name} به…`}>
      {free.length === 0 ? (
        <p className="text-sm">دستگاه آزادی نیست.</p>
      ) : (
        <div className="flex flex-wrap gap-2">
          {free.map((s, i) => (
            <Button
              key={s.id}
              variant="outline"
              data-autofocus={i === 0 || undefined}
              disabled={busy !== null}
              onClick={() =>
                void run("move", async () => {
                  await write(`/gamenet/plays/${play.id}/move`, { stationId: s.id });
                  onClose();
                })
              }
            >
              {s.name}
            </Button>
          ))}
        </div>
      )}
    </Dialog>
  );
}

const settledNotice = (answer: unknown) =>
  `تسویه شد — فاکتور ${toPersianDigits((answer as { invoiceNumber?: string | number } | null)?.invoiceNumber ?? "")}`;

function BillDialog({ station, play, onClose }: { station: GameStation; play: GamePlay; onClose: () => void }) {
  const qc = useQueryClient();
  const bill = useQuery(playBillQuery(play.id));
  const [wallet, setWallet] = useState<bigint | null>(null);
  const path = `/gamenet/plays/${play.id}/stop`;
  const drawn = wallet ?? 0n;
  const walletBody = drawn > 0n ? { wallet: drawn.toString() } : {};
  const done = async () => {
    onClose();
    await invalidateAfterWrite(qc, ...WRITES);
  };
  const direct = useSettlementSubmit({
    request: () => ({ path, method: "POST", body: { payments: [], ...walletBody } }),
    success: settledNotice,
    onDone: done,
  });

  const data = bill.data;
  const total = data ? rialsOrZero(data.total) : 0n;
  const balance = data?.wallet != null ? rialsOrZero(data.wallet) : null;
  const tooMuch = drawn > total || (balance !== null && drawn > balance) || drawn < 0n;
  const fromWallet = data !== undefined && drawn === total;

  return (
    <>
      <SettleFormDialog
        onClose={onClose}
        title={`صورت‌حساب ${station.name}`}
        submitLabel={fromWallet && total > 0n ? "تسویه از کارت" : "دریافت"}
        submitDisabled={!data || tooMuch}
        busy={direct.busy}
        instead={() => {
          // All of it from the card: nothing to settle, the stop is posted with its key.
          if (!fromWallet) return false;
          void direct.submit();
          return true;
        }}
        settle={
          data
            ? {
                total: total - drawn,
                allowCredit: data.personId != null,
                title: `تسویه ${station.name}`,
                path,
                body: walletBody,
                member: "payments",
                success: settledNotice,
                invalidate: WRITES,
              }
            : null
        }
      >
        <RecordView query={bill}>
          {(data) => (
            <div className="space-y-3">
              <table className="w-full text-sm">
                <tbody>
                  <tr>
                    <td>{`زمان ${toPersianDigits(data.minutes)} دقیقه، ${toPersianDigits(data.players)} نفر`}</td>
                    <td className="text-end"><Money value={data.time} /></td>
                  </tr>
                  {data.buffetLines.map((l, i) => (
                    <tr key={i}>
                      <td>{`${l.name} × ${toPersianDigits(l.qty)}`}</td>
                      <td className="text-end">
                        <Money value={rialsOrZero(l.unitPrice) * BigInt(Math.trunc(Number(l.qty)) || 0)} />
                      </td>
                    </tr>
                  ))}
                  <tr className="font-bold">
                    <td>جمع</td>
                    <td className="text-end"><Money value={data.total} /></td>
                  </tr>
                </tbody>
              </table>
              {balance !== null && (
                <div className="flex items-end gap-2">
                  <Field label="از کارت شارژی" hint={`موجودی کارت: ${formatMoney(balance)} ریال`} className="flex-1">
                    <MoneyInput data-autofocus value={wallet} onValueChange={setWallet} />
                  </Field>
                  <Button variant="outline" onClick={() => setWallet(balance < total ? balance : total)}>
                    حداکثر
                  </Button>
                </div>
              )}
            </div>
          )}
        </RecordView>
      </SettleFormDialog>
    </>
  );
}

function StationEditor({ station, onClose }: { station: GameStation | null; onClose: () => void }) {
  const write = useStationsWrite();
  const [name, setName] = useState(station?.name ?? "");
  const [kind, setKind] = useState<StationKind>(station?.kind ?? "console");
  const [rate, setRate] = useState<bigint | null>(station ? rialsOrZero(station.hourlyRate) : null);
  const [extra, setExtra] = useState<bigint | null>(station ? rialsOrZero(station.extraPlayerRate) : 0n);
  const [active, setActive] = useState(station?.active ?? true);
  const valid = name.trim() !== "" && rate !== null && rate > 0n;
  return (
    <FormDialog
      open
      onClose={onClose}
      title={station ? `ویرایش ${station.name}` : "دستگاه جدید"}
      submitDisabled={!valid}
      onSubmit={async () => {
        if (!valid) return false;
        const body = {
          name: name.trim(),
          kind,
          hourlyRate: rate.toString(),
          extraPlayerRate: (extra ?? 0n).toString(),
          active,
          sortOrder: station?.sortOrder ?? 0,
        };
        if (station) await write(`/gamenet/stations/${station.id}`, body, "PUT");
        else await write("/gamenet/stations", body);
      }}
    >
      <Field label="نام دستگاه">
        <Input data-autofocus value={name} onChange={(e) => setName(e.target.value)} />
      </Field>
      <Field label="نوع">
        <Select value={kind} onChange={(e) => setKind(e.target.value as StationKind)}>
          {STATION_KINDS.map((k) => (
            <option key={k.value} value={k.value}>
              {k.label}
            </option>
          ))}
        </Select>
      </Field>
      <Field label="نرخ هر ساعت (ریال)">
        <MoneyInput value={rate} onValueChange={setRate} />
      </Field>
      <Field label="نرخ هر نفر/دسته اضافه در ساعت">
        <MoneyInput value={extra} onValueChange={setExtra} />
      </Field>
      <label className="flex items-center gap-2 text-sm">
        <input type="checkbox" checked={active} onChange={(e) => setActive(e.target.checked)} />
        فعال
      </label>
    </FormDialog>
  );
}

const QUICK_TOPUPS = [2_000_000n, 5_000_000n, 10_000_000n];

function TopUpDialog({ onClose }: { onClose: () => void }) {
  const [person, setPerson] = useState<Person | null>(null);
  const [amount, setAmount] = useState<bigint | null>(null);
  const ready = person !== null && amount !== null && amount > 0n;
  return (
    <>
      <SettleFormDialog
        onClose={onClose}
        title="شارژ کارت مشتری"
        submitLabel="دریافت"
        settle={
          ready
            ? {
                total: amount,
                allowCredit: false,
                title: `شارژ کارت ${person.displayName}`,
                path: "/gamenet/topup",
                body: { personId: String(person.id) },
                member: "lines",
                success: (answer) => `کارت شارژ شد — موجودی ${rialsText((answer as { wallet?: string } | null)?.wallet ?? "0")} ریال`,
                invalidate: [],
              }
            : null
        }
      >
        <div className="space-y-3">
          <div data-autofocus>
            <PersonPicker label="مشتری" placeholder="نام یا موبایل…" value={person} onChange={setPerson} />
          </div>
          <Field label="مبلغ شارژ">
            <MoneyInput showWords value={amount} onValueChange={setAmount} />
          </Field>
          <div className="flex gap-2">
            {QUICK_TOPUPS.map((a) => (
              <Button key={a.toString()} size="sm" variant="outline" onClick={() => setAmount(a)}>
                {formatMoney(a)}
              </Button>
            ))}
          </div>
        </div>
      </SettleFormDialog>
    </>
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
                  <Td>{p.station}</Td>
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
