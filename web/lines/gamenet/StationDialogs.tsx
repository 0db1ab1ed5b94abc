"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { invalidateAfterWrite } from "@/frame/api";
import {
  Button,
  Dialog,
  Field,
  FormDialog,
  Input,
  Money,
  MoneyInput,
  RecordView,
  Select,
  useBusyAction,
  useToast,
} from "@/frame/ui";
import { useSettlementSubmit, SettleFormDialog } from "@/shared/settlement";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { formatMoney, toPersianDigits } from "@/framework/value";
import { rialsOrZero } from "@/archetypes/shared/lineKit";
import { STATION_KINDS, packageDigits, type GamePlay, type GameStation, type StationKind } from "./model";
import { playBillQuery, WRITES, rialsText, useStationsWrite } from "./queries";
import { StationName } from "./StationName";


export function StartDialog({ station, onClose }: { station: GameStation; onClose: () => void }) {
  const write = useStationsWrite();
  const [players, setPlayers] = useState(1);
  const [planned, setPlanned] = useState("");
  const [person, setPerson] = useState<Person | null>(null);
  return (
    <FormDialog
      open
      onClose={onClose}
      title={<>شروع <StationName name={station.name} /></>}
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

export function BuffetDialog({ station, play, onClose }: { station: GameStation; play: GamePlay; onClose: () => void }) {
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
      title={<>بوفه — <StationName name={station.name} /></>}
      focusKey={String(round)}
      submitLabel="افزودن به حساب"
      submitDisabled={!item}
      missing={[!item && "کالا"]}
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

export function MoveDialog({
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
    <Dialog open onClose={onClose} title={<>انتقال <StationName name={station.name} /> به…</>}>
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
              <StationName name={s.name} />
            </Button>
          ))}
        </div>
      )}
    </Dialog>
  );
}

const settledNotice = (answer: unknown) =>
  `تسویه شد — فاکتور ${toPersianDigits((answer as { invoiceNumber?: string | number } | null)?.invoiceNumber ?? "")}`;

export function BillDialog({ station, play, onClose }: { station: GameStation; play: GamePlay; onClose: () => void }) {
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
        title={<>صورت‌حساب <StationName name={station.name} /></>}
        submitLabel={fromWallet && total > 0n ? "تسویه از کارت" : "دریافت"}
        submitDisabled={!data || tooMuch}
        submitDisabledReason={data && tooMuch ? { text: "مبلغ «از کارت شارژی» را اصلاح کنید", field: "از کارت شارژی" } : undefined}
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
                title: <>تسویه <StationName name={station.name} /></>,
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

export function StationEditor({ station, onClose }: { station: GameStation | null; onClose: () => void }) {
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
      title={station ? <>ویرایش <StationName name={station.name} /></> : "دستگاه جدید"}
      submitDisabled={!valid}
      missing={[name.trim() === "" && "نام دستگاه", rate === null && "نرخ هر ساعت (ریال)"]}
      submitDisabledReason={rate !== null && rate <= 0n ? { text: "نرخ هر ساعت باید بیشتر از صفر باشد", field: "نرخ هر ساعت (ریال)" } : undefined}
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

export function TopUpDialog({ onClose }: { onClose: () => void }) {
  const [person, setPerson] = useState<Person | null>(null);
  const [amount, setAmount] = useState<bigint | null>(null);
  const ready = person !== null && amount !== null && amount > 0n;
  return (
    <>
      <SettleFormDialog
        onClose={onClose}
        title="شارژ کارت مشتری"
        submitLabel="دریافت"
        missing={[!person && "مشتری", (amount === null || amount <= 0n) && "مبلغ شارژ"]}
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
