"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import { Badge, Button, Card, PublicLink, ListView, Money, MoneyInput, Table, TableHead, Td, cn, useBusyAction, useToast } from "@/frame/ui";
import { formatJalali } from "@/framework/value";
import { publicPageUrl } from "@/archetypes/shared";
import { changeText, type RateBoardRow } from "./model";
import { recordRate, useRateBoard } from "./queries";

function BoardRow({ row, manage }: { row: RateBoardRow; manage: boolean }) {
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const [buy, setBuy] = useState<bigint | null>(null);
  const [sell, setSell] = useState<bigint | null>(null);
  const change = changeText(row.changePct);
  const ready = buy !== null && buy > 0n && sell !== null && sell > 0n;

  const record = () =>
    run("rate", async () => {
      if (!ready) return;
      await recordRate(qc, { code: row.code, buy: buy.toString(), sell: sell.toString() });
      toast("نرخ ثبت شد", "success");
      setBuy(null);
      setSell(null);
    });

  return (
    <tr>
      <Td>
        {row.name} <span className="text-xs text-gray-500 dark:text-gray-400">(هر {row.unit})</span>
      </Td>
      <Td>
        <Money value={row.buy || null} />
      </Td>
      <Td>
        <Money value={row.sell || null} />
      </Td>
      <Td
        className={cn(
          change.tone === "up" && "text-green-700 dark:text-green-400",
          change.tone === "down" && "text-red-600 dark:text-red-400",
        )}
      >
        {change.text}
      </Td>
      <Td>
        {row.at ? formatJalali(new Date(row.at), "d MMM HH:mm") : "—"}
        {row.stale && (
          <span className="ms-2">
            <Badge tone="amber">نیاز به به‌روزرسانی</Badge>
          </span>
        )}
      </Td>
      {manage && (
        <Td>
          <div className="flex items-center gap-1">
            <MoneyInput aria-label={`نرخ خرید ${row.name}`} value={buy} onValueChange={setBuy} />
            <MoneyInput aria-label={`نرخ فروش ${row.name}`} value={sell} onValueChange={setSell} />
            <Button size="sm" disabled={!ready} loading={busy === "rate"} onClick={() => void record()}>
              ثبت
            </Button>
          </div>
        </Td>
      )}
    </tr>
  );
}

export function BoardCard({ board, onAdd }: { board: ReturnType<typeof useRateBoard>; onAdd: () => void }) {
  const { can, tenantId } = useSession();
  const manage = can("pricing.manage");
  return (
    <Card title="تابلوی نرخ">
      <ListView
        query={board}
        items={board.data}
        empty={{
          title: "کالای پایه‌ای تعریف نشده",
          description: "مثلاً «طلای ۱۸ عیار» با واحد گرم، «دلار» یا «میلگرد» با واحد کیلو.",
          action: manage ? { label: "کالای پایه جدید", onClick: onAdd } : undefined,
        }}
      >
        {(rows) => (
          <Table>
            <TableHead columns={["کالای پایه", "نرخ خرید", "نرخ فروش", "تغییر ۲۴ ساعت", "به‌روزرسانی", ...(manage ? ["نرخ جدید (خرید / فروش)"] : [])]} />
            <tbody>
              {rows.map((row) => (
                <BoardRow key={row.code} row={row} manage={manage} />
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
      {tenantId && (
        <p className="mt-3 text-sm">
          تابلوی عمومی قیمت برای سایت: <PublicLink url={publicPageUrl("prices", tenantId)} />
        </p>
      )}
    </Card>
  );
}
