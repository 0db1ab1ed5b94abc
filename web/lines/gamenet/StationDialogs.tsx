"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import {
  Button,
  Dialog,
  Field,
  FormDialog,
  Money,
  MoneyInput,
  NumberInput,
  RecordView,
  useBusyAction,
  useFormState,
  useToast,
} from "@/frame/ui";
import { useSettlementSubmit, SettleFormDialog } from "@/shared/settlement";
import { type Item, ItemPicker, type Person, personField, PersonPicker } from "@/shared/lookups";
import { formatMoney, readTypedNumber, serviceRialOrZero, toPersianDigits } from "@/framework/value";
import { STATION_KINDS, type GamePlay, type GameStation, type StationKind } from "./model";
import {
  addPlayBuffet,
  movePlay,
  playBillQuery,
  rialsText,
  saveStation,
  startPlay,
  stationsWritten,
  stopPlayRequest,
  stopPlaySettlement,
  topUpSettlement,
} from "./queries";
import { StationName } from "./StationName";


/** The package typed, in whole minutes; none when the box is empty. */
function plannedMinutes(text: string): number | null {
  const read = readTypedNumber(text, "count");
  return read.ok && read.value !== null ? Number(read.value) : null;
}

export function StartDialog({ station, onClose }: { station: GameStation; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState({ players: 1, planned: "", person: null as Person | null });
  const { players, planned, person } = form.values;
  return (
    <FormDialog
      open
      onClose={onClose}
      title={<>شروع <StationName name={station.name} /></>}
      submitLabel="شروع زمان"
      successMessage={null}
      onSubmit={async () => {
        await startPlay(qc, station.id, {
          players,
          personId: person ? String(person.id) : null,
          plannedMinutes: plannedMinutes(planned),
        });
      }}
      form={form}
      fields={[
        {
          // One press per head count: the group reads as one choice.
          kind: "custom",
          key: "players",
          render: ({ set }) => (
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
                    onClick={() => set("players", n)}
                  >
                    {toPersianDigits(n)}
                  </Button>
                ))}
              </div>
            </div>
          ),
        },
        {
          // Minutes typed in the kit's number box (drawn in Persian digits, like the packages beside it), or one of the usual packages pressed.
          kind: "custom",
          key: "planned",
          render: ({ set }) => (
            <>
              <Field label="بسته زمانی (دقیقه، اختیاری)">
                <NumberInput rule="count" text={planned} onTextChange={(text) => set("planned", text)} />
              </Field>
              <div className="flex gap-2">
                {[30, 60, 120].map((m) => (
                  <Button key={m} size="sm" variant="outline" onClick={() => set("planned", String(m))}>
                    {toPersianDigits(m)}
                  </Button>
                ))}
              </div>
            </>
          ),
        },
        personField<typeof form.values>("person", { label: "مشتری (اختیاری، برای کارت شارژی)", placeholder: "نام یا موبایل…" }),
      ]}
    />
  );
}

export function BuffetDialog({ station, play, onClose }: { station: GameStation; play: GamePlay; onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const [item, setItem] = useState<Item | null>(null);
  const [qty, setQty] = useState(1);
  const [round, setRound] = useState(0);
  const add = async () => {
    if (!item) return false;
    await addPlayBuffet(qc, play.id, { itemId: String(item.id), qty });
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
  const qc = useQueryClient();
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
                  await movePlay(qc, play.id, s.id);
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
  const drawn = wallet ?? 0n;
  const walletBody = drawn > 0n ? { wallet: drawn.toString() } : {};
  const done = async () => {
    onClose();
    await stationsWritten(qc);
  };
  const direct = useSettlementSubmit({
    request: () => stopPlayRequest(play.id, { payments: [], ...walletBody }),
    success: settledNotice,
    onDone: done,
  });

  const data = bill.data;
  const total = data ? serviceRialOrZero(data.total) : 0n;
  const balance = data?.wallet != null ? serviceRialOrZero(data.wallet) : null;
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
                write: stopPlaySettlement(play.id, walletBody),
                success: settledNotice,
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
                        <Money value={serviceRialOrZero(l.unitPrice) * BigInt(Math.trunc(Number(l.qty)) || 0)} />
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
  const qc = useQueryClient();
  const form = useFormState(() => ({
    name: station?.name ?? "",
    kind: (station?.kind ?? "console") as StationKind,
    rate: (station ? serviceRialOrZero(station.hourlyRate) : null) as bigint | null,
    extra: (station ? serviceRialOrZero(station.extraPlayerRate) : 0n) as bigint | null,
    active: station?.active ?? true,
  }));
  const { name, kind, rate, extra, active } = form.values;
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
        await saveStation(qc, station ? station.id : null, body);
      }}
      form={form}
      fields={[
        { kind: "text", name: "name", label: "نام دستگاه", autoFocus: true },
        { kind: "select", name: "kind", label: "نوع", options: STATION_KINDS },
        { kind: "money", name: "rate", label: "نرخ هر ساعت (ریال)" },
        { kind: "money", name: "extra", label: "نرخ هر نفر/دسته اضافه در ساعت" },
        { kind: "check", name: "active", label: "فعال" },
      ]}
    />
  );
}

const QUICK_TOPUPS = [2_000_000n, 5_000_000n, 10_000_000n];

export function TopUpDialog({ onClose }: { onClose: () => void }) {
  const form = useFormState({ person: null as Person | null, amount: null as bigint | null });
  const { person, amount } = form.values;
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
                write: topUpSettlement(String(person.id)),
                success: (answer) => `کارت شارژ شد — موجودی ${rialsText((answer as { wallet?: string } | null)?.wallet ?? "0")} ریال`,
              }
            : null
        }
        form={form}
        fields={[
          {
            // The picker names itself; the dialog opens on it.
            kind: "custom",
            key: "person",
            render: ({ set }) => (
              <div data-autofocus>
                <PersonPicker label="مشتری" placeholder="نام یا موبایل…" value={person} onChange={(p) => set("person", p)} />
              </div>
            ),
          },
          { kind: "money", name: "amount", label: "مبلغ شارژ", showWords: true },
        ]}
      >
        <div className="flex gap-2">
          {QUICK_TOPUPS.map((a) => (
            <Button key={a.toString()} size="sm" variant="outline" onClick={() => form.set("amount", a)}>
              {formatMoney(a)}
            </Button>
          ))}
        </div>
      </SettleFormDialog>
    </>
  );
}
