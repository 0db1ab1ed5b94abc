"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { Field, FormDialog, Input, Select, useToast } from "@/frame/ui";
import { TABLE_ORDERS_KEY } from "@/archetypes/table";
import { formatMoney, readCount, toPersianDigits } from "@/framework/value";
import {
  BILLING_LABELS,
  CAFE_BOARD_KEY,
  billedMinutes,
  rateRials,
  type CafeBilling,
  type CafeGame,
  type CafeTable,
  type GameTimerSettings,
  type PlayItem,
} from "./model";
import { useBoardWrite } from "./queries";

export function StartDialog({ table, items, onClose }: { table: CafeTable; items: PlayItem[]; onClose: () => void }) {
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
      submitDisabledReason="نرخ بازی تعریف نشده است"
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

export function PlayersField({ value, error, onChange, autoFocus }: { value: string; error: string | null; onChange: (v: string) => void; autoFocus?: boolean }) {
  return (
    <Field label="تعداد نفرات" error={error}>
      <Input inputMode="numeric" dir="ltr" data-autofocus={autoFocus || undefined} value={value} onChange={(e) => onChange(e.target.value)} />
    </Field>
  );
}

export function PlayersDialog({ table, game, onClose }: { table: CafeTable; game: CafeGame; onClose: () => void }) {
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

export function EndDialog({ table, game, onClose }: { table: CafeTable; game: CafeGame; onClose: () => void }) {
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

export function SettingsForm({ settings, onClose }: { settings: GameTimerSettings; onClose: () => void }) {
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
