"use client";

import { useCallback, useState } from "react";
import { Plus, Wand2 } from "lucide-react";
import { useQueryClient } from "@tanstack/react-query";
import { saveBoardPrices } from "./queries";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  LineGate,
  ListView,
  Money,
  MoneyInput,
  PageHeader,
  Table,
  TableHead,
  Td,
  thresholdTone,
  useBusyAction,
  usePendingPrices,
  useToast,
  lazyDialog,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { toPersianDigits, type RialAmount, serviceRialOrZero } from "@/framework/value";
import { measure, useBoard, type PriceBoardRow } from "./shared";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.TAREBAR_LINE);

// The dialogs come once the page is idle, or when first opened.
const ProduceDialog = lazyDialog(() => import("./BoardDialogs").then((m) => m.ProduceDialog));
const BoardSettingsDialog = lazyDialog(() => import("./BoardDialogs").then((m) => m.BoardSettingsDialog));

export { GRADES, settingsBody } from "./shared";

/** The waste badge's tone: red above 8%, amber otherwise. */
export const wasteTone = (rate: number) => thresholdTone(rate, [{ above: 8, tone: "red" }], "amber");

export function BoardPage() {
  return (
    <LineGate line={loadLine}>
      <Board />
    </LineGate>
  );
}

const rowId = (r: PriceBoardRow) => r.itemId;
const rowPrice = (r: PriceBoardRow) => serviceRialOrZero(r.price);

/**
 * The prices typed on the board. A box starts from the row's price; emptying
 * it leaves the row unchanged. After the page's own writes `reset` drops what
 * was stored and the boxes that hold no change; a change typed and not stored
 * (another row, or one typed while the prices were on their way) stays. A
 * refetch drops nothing.
 */
function useBoardPrices(rows: readonly PriceBoardRow[] | undefined) {
  const prices = usePendingPrices(rows, { id: rowId, current: rowPrice, allowZero: true });
  const [emptied, setEmptied] = useState<ReadonlySet<string>>(() => new Set());
  const { setPrice, dropSent } = prices;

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
      const suggested = serviceRialOrZero(row.suggested);
      set(row, suggested > 0n ? suggested : rowPrice(row));
    }
  };
  const reset = (sent?: ReadonlyArray<{ id: string; price: RialAmount }>) => {
    dropSent(sent);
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
  usePreloadWhenIdle(ProduceDialog, BoardSettingsDialog);
  const pricing = can("pricing.manage");

  /** After a write of this page (which marked the board stale): drops what it stored, never a change not stored. */
  const reload = async () => {
    prices.reset();
  };

  const save = () =>
    run("save", async () => {
      const pending = prices.pending;
      const sent = pending.map(({ row, price }) => ({ itemId: row.itemId, price: price.toString() }));
      if (sent.length === 0) return;
      const answer = await saveBoardPrices(qc, sent);
      toast(`قیمت ${toPersianDigits(answer?.changed ?? sent.length)} کالا ثبت شد`, "success");
      prices.reset(pending.map(({ row, price }) => ({ id: row.itemId, price })));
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
      <BoardSettingsDialog open={dialog === "settings"} onClose={() => setDialog(null)} onSaved={reload} />
    </div>
  );
}
