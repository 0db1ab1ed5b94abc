"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  TableHead,
  Code,
  Badge,
  Button,
  Card,
  EmptyState,
  LineGate,
  ListView,
  Money,
  PageHeader,
  RecordView,
  Table,
  Td,
  lazyDialog,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { formatJalali, formatMoney, joinParts, toPersianDecimal, serviceRialOrZero } from "@/framework/value";
import { fxUnits, type FxDeskRow, type FxSide } from "./model";
import { FX_DESK_KEY, FX_TRADES_KEY, fxDeskQuery, fxTradesQuery } from "./queries";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.SARRAFI_LINE);

// The dialogs come once the page is idle, or when first opened.
const TradeDialog = lazyDialog(() => import("./DeskDialogs").then((m) => m.TradeDialog));
const RateDialog = lazyDialog(() => import("./DeskDialogs").then((m) => m.RateDialog));
const CustodyDialog = lazyDialog(() => import("./DeskDialogs").then((m) => m.CustodyDialog));
const CurrencyDialog = lazyDialog(() => import("./DeskDialogs").then((m) => m.CurrencyDialog));

export { FX_DESK_KEY };
export { FX_TRADES_KEY } from "./queries";

export function DeskPage() {
  return (
    <LineGate line={loadLine}>
      <Desk />
    </LineGate>
  );
}

type Open = { kind: "trade"; side: FxSide; row: FxDeskRow } | { kind: "rate" | "custody"; row: FxDeskRow } | { kind: "currency" };

function Desk() {
  const { can } = useSession();
  const [open, setOpen] = useState<Open | null>(null);
  const desk = useQuery(fxDeskQuery());
  const close = () => setOpen(null);
  const state = desk.data;
  usePreloadWhenIdle(TradeDialog, RateDialog, CustodyDialog, CurrencyDialog);

  return (
    <div className="space-y-4">
      <PageHeader
        title="میز معاملات ارز"
        description={joinParts([
          `سود فروش امروز: ${state ? formatMoney(serviceRialOrZero(state.profitToday)) : "—"} ریال`,
          `سقف شناسایی مشتری ${state ? formatMoney(serviceRialOrZero(state.threshold)) : "—"} ریال`,
        ])}
        actions={
          can("settings.manage") && (
            <Button variant="secondary" onClick={() => setOpen({ kind: "currency" })}>
              ارز جدید
            </Button>
          )
        }
      />
      <RecordView query={desk}>
        {({ rows }) =>
          rows.length === 0 ? (
            <Card>
              <EmptyState title="ارزی تعریف نشده" action={can("settings.manage") ? { label: "ارز جدید", onClick: () => setOpen({ kind: "currency" }) } : undefined} />
            </Card>
          ) : (
            <div className="grid gap-4 md:grid-cols-2 xl:grid-cols-3">
              {rows.map((row) => (
                <CurrencyCard
                  key={row.code}
                  row={row}
                  trade={can("sales.invoice.create")}
                  price={can("pricing.manage")}
                  onOpen={setOpen}
                />
              ))}
            </div>
          )
        }
      </RecordView>
      <Ledger />
      {open?.kind === "trade" && state && (
        <TradeDialog side={open.side} row={open.row} threshold={serviceRialOrZero(state.threshold)} onClose={close} />
      )}
      {open?.kind === "rate" && <RateDialog row={open.row} onClose={close} />}
      {open?.kind === "custody" && <CustodyDialog row={open.row} onClose={close} />}
      {open?.kind === "currency" && <CurrencyDialog onClose={close} />}
    </div>
  );
}

function CurrencyCard({
  row,
  trade,
  price,
  onOpen,
}: {
  row: FxDeskRow;
  trade: boolean;
  price: boolean;
  onOpen: (o: Open) => void;
}) {
  const unrealised = serviceRialOrZero(row.market) - serviceRialOrZero(row.book);
  return (
    <Card
      title={`${row.name} (${row.code})`}
      actions={row.spreadPct !== null && row.spreadPct !== undefined && <Badge tone="blue">{`اسپرد ${toPersianDecimal(String(row.spreadPct))}٪`}</Badge>}
    >
      <div className="grid grid-cols-2 gap-2">
        <div className="rounded-lg bg-green-50 p-2 text-green-800 dark:bg-green-950/40 dark:text-green-300">
          <div className="text-xs">خرید</div>
          <div className="font-bold">{row.buy !== null ? <Money value={row.buy} /> : "—"}</div>
        </div>
        <div className="rounded-lg bg-red-50 p-2 text-red-800 dark:bg-red-950/40 dark:text-red-300">
          <div className="text-xs">فروش</div>
          <div className="font-bold">{row.sell !== null ? <Money value={row.sell} /> : "—"}</div>
        </div>
      </div>
      <div className="mt-2 space-y-1 text-sm">
        <p className="text-gray-600 dark:text-gray-400">{row.at ? `نرخ ${formatJalali(row.at, "HH:mm d MMMM")}` : "نرخ ثبت نشده"}</p>
        <p>
          {`موجودی صرافی ${fxUnits(row.own)}`}
          {row.avgCost !== null && row.avgCost !== undefined && `، میانگین ${formatMoney(serviceRialOrZero(row.avgCost))}`}
        </p>
        <p>{joinParts([`امانت مشتریان ${fxUnits(row.custody)}`, `صندوق ${fxUnits(row.vault)}`])}</p>
        <p>
          {`ارزش روز ${formatMoney(serviceRialOrZero(row.market))}، تحقق‌نیافته `}
          <span className={unrealised < 0n ? "text-red-700 dark:text-red-400" : "text-green-700 dark:text-green-400"}>
            {formatMoney(unrealised)}
          </span>
        </p>
        <p>
          {`امروز: ${joinParts([
            `خرید ${fxUnits(row.today.bought)}`,
            `فروش ${fxUnits(row.today.sold)}`,
            `سود ${formatMoney(serviceRialOrZero(row.today.profit))}`,
          ])}`}
        </p>
      </div>
      {trade && (
        <div className="mt-3 flex flex-wrap gap-2">
          <Button size="sm" context={row.code} disabled={row.buy === null} onClick={() => onOpen({ kind: "trade", side: "buy", row })}>
            خرید از مشتری
          </Button>
          <Button
            size="sm"
            context={row.code}
            disabled={row.sell === null || !(row.own > 0)}
            onClick={() => onOpen({ kind: "trade", side: "sell", row })}
          >
            فروش به مشتری
          </Button>
          <Button size="sm" variant="secondary" aria-label={`امانت ${row.code}`} onClick={() => onOpen({ kind: "custody", row })}>
            امانت
          </Button>
          {price && (
            <Button size="sm" variant="secondary" context={row.code} onClick={() => onOpen({ kind: "rate", row })}>
              نرخ روز
            </Button>
          )}
        </div>
      )}
    </Card>
  );
}

function Ledger() {
  const trades = useQuery(fxTradesQuery());
  return (
    <Card title="دفتر معاملات">
      <ListView query={trades} items={trades.data} empty={{ title: "معامله‌ای ثبت نشده", description: "خرید و فروش هر ارز را از کارت همان ارز در بالای صفحه ثبت کنید." }}>
        {(rows) => (
          <Table>
            <TableHead columns={["زمان", "نوع", "ارز", "مقدار", "نرخ", "مبلغ", "مشتری", "کد ملی"]} />
            <tbody>
              {rows.map((t) => (
                <tr key={t.id}>
                  <Td>{formatJalali(t.createdAt, "d MMMM HH:mm")}</Td>
                  <Td>{t.side === "buy" ? <Badge tone="green">خرید</Badge> : <Badge tone="red">فروش</Badge>}</Td>
                  <Td>{t.code}</Td>
                  <Td>{fxUnits(t.qty)}</Td>
                  <Td>
                    <Money value={t.rate} />
                  </Td>
                  <Td>
                    <Money value={t.rialAmount} />
                  </Td>
                  <Td>{t.person}</Td>
                  <Td>
                    {t.nationalId ? <Code>{t.nationalId}</Code> : "—"}
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
    </Card>
  );
}
