"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { Field, FormDialog, Input, useFormState, useToast } from "@/frame/ui";
import { formatMoney, readCount, toPersianDigits } from "@/framework/value";
import {
  BILLING_LABELS,
  rateRials,
  type CafeBilling,
  type CafeGame,
  type CafeTable,
  type GameTimerSettings,
  type PlayItem,
} from "./model";
import { changeGame, saveCafeSettings, startGame, stopGame } from "./queries";

export function StartDialog({ table, items, onClose }: { table: CafeTable; items: PlayItem[]; onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const form = useFormState(() => ({ itemId: items[0]?.id ?? "", players: toPersianDigits(Math.min(4, table.seats)), game: "" }));
  const { itemId, players, game } = form.values;
  const [error, setError] = useState<string | null>(null);

  const submit = async () => {
    const read = readCount(players, { min: 1, empty: 1 });
    if (!read.ok) {
      setError(read.error);
      return false;
    }
    await startGame(qc, { tableId: table.id, playItemId: itemId, players: read.value, game: game.trim() });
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
      form={form}
      fields={[
        {
          kind: "custom",
          key: "no-rate",
          hidden: items.length > 0,
          render: () => <p className="text-sm text-red-600 dark:text-red-400">خدمتی با نام «بازی» (مثلاً «ساعت بازی») تعریف نشده است.</p>,
        },
        {
          kind: "select",
          name: "itemId",
          label: "نرخ",
          hidden: items.length === 0,
          autoFocus: true,
          options: items.map((i) => ({ value: i.id, label: `${i.name} — ${formatMoney(rateRials(i.salePrice))} ریال در ساعت` })),
        },
        {
          kind: "custom",
          key: "players",
          render: ({ set }) => <PlayersField value={players} error={error} onChange={(v) => (set("players", v), setError(null))} />,
        },
        { kind: "text", name: "game", label: "نام بازی (اختیاری)" },
      ]}
    />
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
  const qc = useQueryClient();
  const form = useFormState(() => ({ players: toPersianDigits(game.players) }));
  const players = form.values.players;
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
        await changeGame(qc, game.id, { action: "players", players: read.value });
      }}
      successMessage={`تعداد نفرات ${table.name} ثبت شد`}
      form={form}
      fields={[
        {
          kind: "custom",
          key: "players",
          render: ({ set }) => <PlayersField autoFocus value={players} error={error} onChange={(v) => (set("players", v), setError(null))} />,
        },
      ]}
    />
  );
}

export function EndDialog({ table, game, onClose }: { table: CafeTable; game: CafeGame; onClose: () => void }) {
  const qc = useQueryClient();
  const end = async () => {
    const answer = await stopGame(qc, game.id);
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

const BILLING_OPTIONS = (Object.keys(BILLING_LABELS) as CafeBilling[]).map((b) => ({ value: b, label: BILLING_LABELS[b] }));

export function SettingsForm({ settings, onClose }: { settings: GameTimerSettings; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState(() => ({
    round: toPersianDigits(settings.roundMinutes),
    min: toPersianDigits(settings.minMinutes),
    billing: settings.billing as string,
  }));
  const { round, min } = form.values;
  const billing = form.values.billing as CafeBilling;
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
        await saveCafeSettings(qc, { roundMinutes: roundRead.value, minMinutes: minRead.value, billing });
      }}
      form={form}
      fields={[
        {
          // Minutes are read when saved; a refusal is said under the box.
          kind: "custom",
          key: "round",
          render: ({ set }) => (
            <Field label="گردکردن به (دقیقه)" error={errors.round}>
              <Input data-autofocus inputMode="numeric" dir="ltr" value={round} onChange={(e) => set("round", e.target.value)} />
            </Field>
          ),
        },
        {
          kind: "custom",
          key: "min",
          render: ({ set }) => (
            <Field label="حداقل زمان (دقیقه)" error={errors.min}>
              <Input inputMode="numeric" dir="ltr" value={min} onChange={(e) => set("min", e.target.value)} />
            </Field>
          ),
        },
        { kind: "select", name: "billing", label: "شیوه محاسبه", options: BILLING_OPTIONS },
      ]}
    />
  );
}
