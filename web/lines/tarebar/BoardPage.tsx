"use client";

import { useCallback, useState } from "react";
import { Plus, Wand2 } from "lucide-react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Field,
  FormDialog,
  Input,
  LineGate,
  ListView,
  Money,
  MoneyInput,
  NumberInput,
  PageHeader,
  Select,
  SettingsDialog,
  Table,
  TableHead,
  Td,
  thresholdTone,
  useBusyAction,
  usePendingPrices,
  useToast,
} from "@/frame/ui";
import { RIAL_RULE, readTypedNumber, toPersianDigits, type NumberFieldRule, type RialAmount } from "@/framework/value";
import { rialsOrZero, typedNumberOr } from "@/archetypes/shared/lineKit";
import { TAREBAR_LINE } from "./config";
import { PRODUCE_DECIMAL, TAREBAR_BOARD_KEY, fetchBoard, measure, useBoard, type PriceBoard, type PriceBoardRow, type PriceBoardSettings } from "./shared";

export const GRADES = ["درجه یک", "درجه دو", "درجه سه"] as const;



/** The waste badge's tone: red above 8%, amber otherwise. */
export const wasteTone = (rate: number) => thresholdTone(rate, [{ above: 8, tone: "red" }], "amber");

export function BoardPage() {
  return (
    <LineGate line={TAREBAR_LINE}>
      <Board />
    </LineGate>
  );
}

const rowId = (r: PriceBoardRow) => r.itemId;
const rowPrice = (r: PriceBoardRow) => rialsOrZero(r.price);

/**
 * The prices typed on the board. A box starts from the row's price; emptying
 * it leaves the row unchanged. `reset` drops everything typed: the page calls
 * it after its own writes once the board is back, never on a refetch.
 */
function useBoardPrices(rows: readonly PriceBoardRow[] | undefined) {
  const prices = usePendingPrices(rows, { id: rowId, current: rowPrice, allowZero: true });
  const [emptied, setEmptied] = useState<ReadonlySet<string>>(() => new Set());
  const { setPrice, clear } = prices;

  const mark = useCallback((id: string, empty: boolean) => {
    setEmptied((old) => {
      if (old.has(id) === empty) return old;
      const next = new Set(old);
      if (empty) next.add(id);
      else next.delete(id);
      return next;
    });
  }, []);

  const shown = (row: PriceBoardRow): RialAmount | null => (emptied.has(row.itemId) ? null : (prices.price(row.itemId) ?? rowPrice(row)));
  const set = (row: PriceBoardRow, value: RialAmount | null) => {
    mark(row.itemId, value === null);
    setPrice(row.itemId, value);
  };
  const applySuggested = () => {
    for (const row of rows ?? []) {
      const suggested = rialsOrZero(row.suggested);
      set(row, suggested > 0n ? suggested : rowPrice(row));
    }
  };
  const reset = () => {
    clear();
    setEmptied(new Set());
  };
  return { shown, set, applySuggested, reset, pending: prices.pending, count: prices.count };
}

function Board() {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const board = useBoard();
  const rows = board.data?.rows;
  const prices = useBoardPrices(rows);
  const [dialog, setDialog] = useState<"produce" | "settings" | null>(null);
  const pricing = can("pricing.manage");

  /** Reloads the board after a write of this page and drops what was typed. */
  const reload = async () => {
    await invalidateAfterWrite(qc, TAREBAR_BOARD_KEY);
    prices.reset();
  };

  const save = () =>
    run("save", async () => {
      const sent = prices.pending.map(({ row, price }) => ({ itemId: row.itemId, price: price.toString() }));
      if (sent.length === 0) return;
      const answer = await apiRequest<{ changed: number }>("/tarebar/board", { method: "POST", body: { rows: sent } });
      toast(`قیمت ${toPersianDigits(answer?.changed ?? sent.length)} کالا ثبت شد`, "success");
      await reload();
    });

  const newProduce = (
    <Button variant="secondary" onClick={() => setDialog("produce")}>
      <Plus className="size-4" aria-hidden /> کالای جدید
    </Button>
  );
  const settings = board.data?.settings;

  return (
    <div className="space-y-4">
      <PageHeader
        title="قیمت روز"
        description="قیمت هر کیلو با دیدن بها، افت پیش‌بینی‌شده و سود؛ قیمت دیروز و موجودی کنار هم"
        actions={
          <>
            {can("settings.manage") && board.data && (
              <Button variant="ghost" onClick={() => setDialog("settings")}>
                تنظیمات قیمت
              </Button>
            )}
            {can("inventory.items.manage") && newProduce}
            {pricing && (
              <Button variant="secondary" disabled={!rows || rows.length === 0} onClick={prices.applySuggested}>
                <Wand2 className="size-4" aria-hidden /> اعمال پیشنهادی
              </Button>
            )}
            {pricing && (
              <Button disabled={prices.count === 0} loading={busy === "save"} onClick={() => void save()}>
                {"ذخیره قیمت‌ها" + (prices.count > 0 ? ` (${toPersianDigits(prices.count)})` : "")}
              </Button>
            )}
          </>
        }
      />
      {settings && (
        <p className="text-sm text-gray-600 dark:text-gray-400">
          {`افت پیش‌بینی ${measure(settings.wastePct)}٪، سود ${measure(settings.marginPct)}٪، گرد به `}
          <Money value={settings.roundTo} />
          {" ریال"}
        </p>
      )}
      <Card>
        <ListView query={board} items={rows} empty={{ title: "میوه و سبزی تعریف نشده", action: newProduce }}>
          {(list) => (
            <Table>
              <TableHead columns={["کالا", "موجودی", "بهای هر کیلو", "دیروز", "پیشنهادی", "قیمت امروز", "افت ۳۰ روز"]} />
              <tbody>
                {list.map((row) => (
                  <tr key={row.itemId}>
                    <Td>
                      <div>{row.name}</div>
                      <div className="text-xs text-gray-600 dark:text-gray-400">
                        {row.category}
                        {row.boxKg ? `، جعبه ≈ ${measure(row.boxKg)} کیلو` : ""}
                      </div>
                    </Td>
                    <Td>{measure(row.stockKg)} کیلو</Td>
                    <Td>
                      <Money value={row.avgCostPerKg} />
                    </Td>
                    <Td>
                      <Money value={row.previous ?? null} />
                    </Td>
                    <Td>
                      <Money value={row.suggested} />
                    </Td>
                    <Td>
                      {pricing ? (
                        <MoneyInput aria-label={`قیمت ${row.name}`} value={prices.shown(row)} onValueChange={(v) => prices.set(row, v)} />
                      ) : (
                        <Money value={row.price} />
                      )}
                    </Td>
                    <Td>{row.wasteRate30 > 0 ? <Badge tone={wasteTone(row.wasteRate30)}>{measure(row.wasteRate30)}٪</Badge> : "—"}</Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {dialog === "produce" && <ProduceDialog onClose={() => setDialog(null)} onSaved={reload} />}
      <SettingsDialog<PriceBoard, SettingsForm>
        open={dialog === "settings"}
        onClose={() => setDialog(null)}
        title="تنظیمات قیمت روز"
        queryKey={TAREBAR_BOARD_KEY}
        load={fetchBoard}
        seed={(b) => settingsForm(b.settings)}
        successMessage="تنظیمات قیمت ذخیره شد"
        onSubmit={async (form) => {
          await apiRequest("/tarebar/settings", { method: "PUT", body: settingsBody(form) });
          await reload();
        }}
      >
        {(form, setForm) => (
          <div className="grid gap-3 md:grid-cols-2">
            {SETTINGS_FIELDS.map(([key, label, rule]) => (
              <Field key={key} label={label}>
                <NumberInput
                  aria-label={label}
                  data-autofocus={key === "wastePct" || undefined}
                  rule={rule}
                  text={form[key]}
                  onTextChange={(text) => setForm((f) => ({ ...f, [key]: text }))}
                />
              </Field>
            ))}
          </div>
        )}
      </SettingsDialog>
    </div>
  );
}

type SettingsForm = Record<keyof PriceBoardSettings, string>;

const SETTINGS_FIELDS: ReadonlyArray<[keyof PriceBoardSettings, string, NumberFieldRule]> = [
  ["wastePct", "درصد افت پیش‌بینی", PRODUCE_DECIMAL],
  ["marginPct", "درصد سود", PRODUCE_DECIMAL],
  ["roundTo", "گرد کردن به (ریال)", RIAL_RULE],
  ["commissionPct", "کمیسیون پیش‌فرض میدان ٪", PRODUCE_DECIMAL],
];

const settingsForm = (s: PriceBoardSettings): SettingsForm => ({
  wastePct: String(s.wastePct ?? ""),
  marginPct: String(s.marginPct ?? ""),
  roundTo: String(s.roundTo ?? ""),
  commissionPct: String(s.commissionPct ?? ""),
});

/** The settings as the service takes them: percentages as numbers (empty 0), the multiple as its folded text. */
export function settingsBody(form: SettingsForm) {
  const roundTo = readTypedNumber(form.roundTo, RIAL_RULE);
  return {
    wastePct: typedNumberOr(form.wastePct, PRODUCE_DECIMAL, 0) ?? 0,
    marginPct: typedNumberOr(form.marginPct, PRODUCE_DECIMAL, 0) ?? 0,
    roundTo: roundTo.ok ? roundTo.text : "",
    commissionPct: typedNumberOr(form.commissionPct, PRODUCE_DECIMAL, 0) ?? 0,
  };
}

function ProduceDialog({ onClose, onSaved }: { onClose: () => void; onSaved: () => Promise<void> }) {
  const [name, setName] = useState("");
  const [grade, setGrade] = useState<string>(GRADES[0]);
  const [boxKg, setBoxKg] = useState("");
  const [price, setPrice] = useState<bigint | null>(null);

  const save = async () => {
    const box = typedNumberOr(boxKg, PRODUCE_DECIMAL, null) ?? null;
    await apiRequest("/tarebar/produce", {
      method: "POST",
      body: { name, grade, boxKg: box !== null && box > 0 ? box : null, price: (price ?? 0n).toString() },
    });
    await onSaved();
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="میوه یا سبزی جدید"
      submitDisabled={name.trim().length < 2}
      successMessage="کالا تعریف شد"
      onSubmit={save}
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="نام">
          <Input data-autofocus aria-label="نام کالا" value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        <Field label="درجه">
          <Select value={grade} onChange={(e) => setGrade(e.target.value)}>
            {GRADES.map((g) => (
              <option key={g} value={g}>
                {g}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="وزن تقریبی جعبه (کیلو)">
          <NumberInput aria-label="وزن تقریبی جعبه (کیلو)" rule={PRODUCE_DECIMAL} text={boxKg} onTextChange={(t) => setBoxKg(t)} />
        </Field>
        <Field label="قیمت هر کیلو">
          <MoneyInput value={price} onValueChange={setPrice} />
        </Field>
      </div>
    </FormDialog>
  );
}
