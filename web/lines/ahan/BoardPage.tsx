"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Button,
  Card,
  Code,
  ListView,
  Money,
  MoneyInput,
  PageHeader,
  Table,
  Td,
  useBusyAction,
  usePendingPrices,
  useToast,
  lazyDialog,
  usePreloadWhenIdle,
  TableHead,
} from "@/frame/ui";
import { formatJalali, toPersianDigits, readServiceRial } from "@/framework/value";
import { weightText, specFromForm } from "./model";
import { SteelLine } from "./shared";
import { ahanBoardQuery, postBoardPrices, type SteelBoardRow } from "./queries";

const BOARD_EMPTY = {
  title: "مقطعی تعریف نشده",
  description: "میلگرد، تیرآهن، ورق، لوله، قوطی یا نبشی را با سایز تعریف کنید؛ وزن و واحدها خودکار ساخته می‌شوند.",
};

/** The change of the kilogram price: ▲ red for a rise, ▼ green for a fall, the size, and the day it changed. */
function PriceChange({ row }: { row: SteelBoardRow }) {
  const now = readServiceRial(row.pricePerKg);
  const before = readServiceRial(row.previousPerKg);
  if (now === null || before === null || now === before) return null;
  const rise = now > before;
  const diff = rise ? now - before : before - now;
  return (
    <div className={rise ? "text-xs text-red-700 dark:text-red-400" : "text-xs text-green-700 dark:text-green-400"}>
      {rise ? "▲" : "▼"} <Money value={diff} />
      {row.changedAt ? "، " + formatJalali(new Date(row.changedAt), "MM/dd") : ""}
    </div>
  );
}

export { specFromForm };

// The new-section dialog comes once the page is idle, or when first opened.
const NewSectionDialog = lazyDialog(() => import("./BoardDialogs").then((m) => m.NewSectionDialog));

export function BoardPage() {
  return (
    <SteelLine>
      <Board />
    </SteelLine>
  );
}

function Board() {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [adding, setAdding] = useState(false);
  usePreloadWhenIdle(NewSectionDialog);
  const board = useQuery(ahanBoardQuery());
  const pricing = can("pricing.manage");
  const prices = usePendingPrices(board.data, {
    id: (r: SteelBoardRow) => r.itemId,
    current: (r: SteelBoardRow) => readServiceRial(r.pricePerKg),
  });

  const send = () =>
    run("prices", async () => {
      const pending = prices.pending;
      const rows = pending.map(({ row, price }) => ({ itemId: row.itemId, pricePerKg: price.toString() }));
      if (rows.length === 0) return;
      const title = "قیمت روز " + formatJalali(new Date(), "yyyy/MM/dd");
      const { changed } = await postBoardPrices(qc, { title, rows });
      toast(`قیمت ${toPersianDigits(changed ?? rows.length)} مقطع ثبت شد`, "success");
      // What was typed while the prices were on their way stays for the next save.
      prices.dropSent(pending.map(({ row, price }) => ({ id: row.itemId, price })));
    });

  const addButton = can("inventory.items.manage") && (
    <Button variant="secondary" onClick={() => setAdding(true)}>
      افزودن مقطع
    </Button>
  );

  return (
    <div className="space-y-4">
      <PageHeader
        title="تابلوی قیمت روز"
        description="قیمت هر کیلو؛ قیمت شاخه/برگ و تن از وزن استاندارد مقطع محاسبه می‌شود"
        actions={
          <>
            {addButton}
            {pricing && (
              <Button disabled={prices.count === 0} loading={busy === "prices"} onClick={() => void send()}>
                {`ثبت قیمت روز (${toPersianDigits(prices.count)})`}
              </Button>
            )}
          </>
        }
      />
      <Card>
        <ListView query={board} items={board.data} empty={{ ...BOARD_EMPTY, action: addButton || undefined }}>
          {(rows) => (
            <Table>
              <TableHead columns={["گروه", "مقطع", "وزن شاخه", "قیمت کیلو", ...(pricing ? ["قیمت جدید کیلو"] : []), "قیمت شاخه/برگ", "قیمت تن", "موجودی"]} />
              <tbody>
                {rows.map((row) => (
                  <tr key={row.itemId}>
                    <Td>{row.category}</Td>
                    <Td>
                      <div>{row.name}</div>
                      <Code>{row.code}</Code>
                    </Td>
                    <Td>{toPersianDigits(row.pieceKg)} کیلو</Td>
                    <Td>
                      <Money value={row.pricePerKg} />
                      <PriceChange row={row} />
                    </Td>
                    {pricing && (
                      <Td>
                        <MoneyInput
                          aria-label={`قیمت جدید ${row.name}`}
                          value={prices.price(row.itemId)}
                          onValueChange={(v) => prices.setPrice(row.itemId, v)}
                        />
                      </Td>
                    )}
                    <Td>
                      <Money value={row.pricePerPiece} />
                    </Td>
                    <Td>
                      <Money value={row.pricePerTon} />
                    </Td>
                    <Td>
                      <div>
                        {toPersianDigits(row.stockPieces)} {row.pieceUnit}
                      </div>
                      <div className="text-xs text-gray-600 dark:text-gray-400">
                        {weightText(row.stockKg)} کیلو
                      </div>
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {adding && <NewSectionDialog open onClose={() => setAdding(false)} />}
    </div>
  );
}

