"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Code,
  Badge,
  Button,
  Card,
  EmptyState,
  ErrorState,
  Field,
  FormDialog,
  Input,
  ListView,
  Money,
  MoneyInput,
  NumberInput,
  PageHeader,
  RecordView,
  Select,
  Table,
  Td,
  Th,
} from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import { FormThenSettle, SettleFormDialog } from "@/shared/settlement";
import { RATES_KEY } from "@/archetypes/rates";
import { foldNumberText, formatJalali, formatMoney, joinParts, toPersianDecimal, toPersianDigits } from "@/framework/value";
import { SARRAFI_LINE } from "./config";
import {
  FX_CURRENCIES,
  FX_CUSTODY_RULE,
  FX_QTY_RULE,
  custodyAmountText,
  fxUnits,
  nationalIdText,
  needsIdentification,
  rialOf,
  tradeAmount,
  type FxDeskRow,
  type FxSide,
} from "./model";
import { FX_DESK_KEY, FX_TRADES_KEY, fxDeskQuery, fxTradesQuery } from "./queries";

export { FX_DESK_KEY };
export { FX_TRADES_KEY } from "./queries";
const WRITES = [FX_DESK_KEY, FX_TRADES_KEY];

/** A person's hint in the pick lists here: the national id, else the mobile number. */
const idOrMobile = (p: Person) => p.nationalId || p.mobile || "";

export function DeskPage() {
  if (!SARRAFI_LINE.ok) return <ErrorState message={SARRAFI_LINE.error} />;
  return <Desk />;
}

type Open = { kind: "trade"; side: FxSide; row: FxDeskRow } | { kind: "rate" | "custody"; row: FxDeskRow } | { kind: "currency" };

function Desk() {
  const { can } = useSession();
  const [open, setOpen] = useState<Open | null>(null);
  const desk = useQuery(fxDeskQuery());
  const close = () => setOpen(null);
  const state = desk.data;

  return (
    <div className="space-y-4">
      <PageHeader
        title="میز معاملات ارز"
        description={joinParts([
          `سود فروش امروز: ${state ? formatMoney(rialOf(state.profitToday)) : "—"} ریال`,
          `سقف شناسایی مشتری ${state ? formatMoney(rialOf(state.threshold)) : "—"} ریال`,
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
              <EmptyState title="ارزی تعریف نشده" />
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
        <TradeDialog side={open.side} row={open.row} threshold={rialOf(state.threshold)} onClose={close} />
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
  const unrealised = rialOf(row.market) - rialOf(row.book);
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
          {row.avgCost !== null && row.avgCost !== undefined && `، میانگین ${formatMoney(rialOf(row.avgCost))}`}
        </p>
        <p>{joinParts([`امانت مشتریان ${fxUnits(row.custody)}`, `صندوق ${fxUnits(row.vault)}`])}</p>
        <p>
          {`ارزش روز ${formatMoney(rialOf(row.market))}، تحقق‌نیافته `}
          <span className={unrealised < 0n ? "text-red-700 dark:text-red-400" : "text-green-700 dark:text-green-400"}>
            {formatMoney(unrealised)}
          </span>
        </p>
        <p>
          {`امروز: ${joinParts([
            `خرید ${fxUnits(row.today.bought)}`,
            `فروش ${fxUnits(row.today.sold)}`,
            `سود ${formatMoney(rialOf(row.today.profit))}`,
          ])}`}
        </p>
      </div>
      {trade && (
        <div className="mt-3 flex flex-wrap gap-2">
          <Button size="sm" aria-label={`خرید ${row.code}`} disabled={row.buy === null} onClick={() => onOpen({ kind: "trade", side: "buy", row })}>
            خرید از مشتری
          </Button>
          <Button
            size="sm"
            aria-label={`فروش ${row.code}`}
            disabled={row.sell === null || !(row.own > 0)}
            onClick={() => onOpen({ kind: "trade", side: "sell", row })}
          >
            فروش به مشتری
          </Button>
          <Button size="sm" variant="secondary" aria-label={`امانت ${row.code}`} onClick={() => onOpen({ kind: "custody", row })}>
            امانت
          </Button>
          {price && (
            <Button size="sm" variant="secondary" aria-label={`نرخ ${row.code}`} onClick={() => onOpen({ kind: "rate", row })}>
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
      <ListView query={trades} items={trades.data} empty={{ title: "معامله‌ای ثبت نشده" }}>
        {(rows) => (
          <Table>
            <thead>
              <tr>
                <Th>زمان</Th>
                <Th>نوع</Th>
                <Th>ارز</Th>
                <Th>مقدار</Th>
                <Th>نرخ</Th>
                <Th>مبلغ</Th>
                <Th>مشتری</Th>
                <Th>کد ملی</Th>
              </tr>
            </thead>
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

function TradeDialog({
  side,
  row,
  threshold,
  onClose,
}: {
  side: FxSide;
  row: FxDeskRow;
  threshold: bigint;
  onClose: () => void;
}) {
  const [qty, setQty] = useState("");
  const [person, setPerson] = useState<Person | null>(null);
  const [typedId, setTypedId] = useState("");
  const rate = rialOf(side === "buy" ? row.buy : row.sell);
  const amount = tradeAmount(qty, rate);
  const identify = needsIdentification(amount, threshold);
  const storedId = Boolean(person?.nationalId);
  const identified = !identify || (person !== null && (storedId || typedId.length === 10));
  const ready = amount !== null && amount !== 0n && (side === "sell" || person !== null) && identified;
  const sideLabel = side === "buy" ? "خرید" : "فروش";
  const qtyText = qty.trim();

  return (
    <SettleFormDialog
      title={`${sideLabel} ${row.name} به نرخ ${formatMoney(rate)}`}
      submitLabel={side === "buy" ? "پرداخت" : "دریافت"}
      submitDisabled={!ready}
      onClose={onClose}
      settle={{
        total: amount ?? 0n,
        allowCredit: false,
        title: `${side === "buy" ? "پرداخت به مشتری" : "دریافت از مشتری"} — ${qtyText} ${row.code}`,
        path: "/sarrafi/trades",
        body: {
          side,
          code: row.code,
          qty: foldNumberText(qtyText, false),
          personId: person?.id ?? null,
          nationalId: typedId !== "" && identify && !storedId ? typedId : null,
        },
        member: "payments",
        success: (answer) =>
          `${sideLabel} ${row.code} ثبت شد — فاکتور ${toPersianDigits((answer as { invoiceNumber?: unknown } | null)?.invoiceNumber ?? "")}`,
        invalidate: WRITES,
      }}
    >
      <Field label={`مقدار (${row.code})`} hint={side === "sell" ? `موجودی ${fxUnits(row.own)}` : undefined}>
        <NumberInput data-autofocus text={qty} rule={FX_QTY_RULE} onTextChange={(t) => setQty(t)} />
      </Field>
      <Field label={side === "buy" ? "فروشنده (الزامی)" : "خریدار"}>
        <PersonPicker label={side === "buy" ? "فروشنده (الزامی)" : "خریدار"} value={person} onChange={setPerson} hint={idOrMobile} />
      </Field>
      {identify && !storedId && (
        <Field label="کد ملی مشتری (الزامی بالای سقف)">
          <Input dir="ltr" inputMode="numeric" value={typedId} onChange={(e) => setTypedId(nationalIdText(e.target.value))} />
        </Field>
      )}
      <div className="flex flex-wrap items-center gap-2 text-sm">
        <span>
          مبلغ: <Money value={amount} />
        </span>
        {identify && <Badge tone="amber">شناسایی مشتری الزامی</Badge>}
      </div>
    </SettleFormDialog>
  );
}

function RateDialog({ row, onClose }: { row: FxDeskRow; onClose: () => void }) {
  const qc = useQueryClient();
  const [buy, setBuy] = useState<bigint | null>(row.buy !== null ? rialOf(row.buy) : null);
  const [sell, setSell] = useState<bigint | null>(row.sell !== null ? rialOf(row.sell) : null);
  const ready = buy !== null && sell !== null && sell >= buy;
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`نرخ روز ${row.name}`}
      submitLabel="ثبت نرخ"
      submitDisabled={!ready}
      successMessage={`نرخ ${row.code} به‌روز شد`}
      onSubmit={async () => {
        if (!ready) return false;
        await apiRequest("/x/rates", { method: "POST", body: { code: row.code.toLowerCase(), buy: buy.toString(), sell: sell.toString() } });
        await invalidateAfterWrite(qc, ...WRITES, RATES_KEY);
      }}
    >
      <Field label="نرخ خرید">
        <MoneyInput value={buy} onValueChange={setBuy} />
      </Field>
      <Field label="نرخ فروش">
        <MoneyInput value={sell} onValueChange={setSell} />
      </Field>
    </FormDialog>
  );
}

function CustodyDialog({ row, onClose }: { row: FxDeskRow; onClose: () => void }) {
  const qc = useQueryClient();
  const [person, setPerson] = useState<Person | null>(null);
  const [kind, setKind] = useState<"deposit" | "withdraw">("deposit");
  const [amount, setAmount] = useState("");
  const [note, setNote] = useState("");
  const sent = custodyAmountText(amount, kind === "withdraw");
  const ready = person !== null && sent !== null;
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`امانت ارزی ${row.name}`}
      submitLabel="ثبت"
      submitDisabled={!ready}
      successMessage="امانت ارزی ثبت شد"
      onSubmit={async () => {
        if (!ready) return false;
        const body: Record<string, unknown> = { personId: person.id, code: row.code, amount: sent };
        if (note.trim() !== "") body.note = note.trim();
        await apiRequest("/sarrafi/custody", { method: "POST", body });
        await invalidateAfterWrite(qc, ...WRITES);
      }}
    >
      <Field label="مشتری">
        <PersonPicker label="مشتری" value={person} onChange={setPerson} hint={idOrMobile} />
      </Field>
      <Field label="نوع">
        <Select value={kind} onChange={(e) => setKind(e.target.value as "deposit" | "withdraw")}>
          <option value="deposit">سپرده</option>
          <option value="withdraw">برداشت</option>
        </Select>
      </Field>
      <Field label={`مقدار (${row.code})`}>
        <NumberInput text={amount} rule={FX_CUSTODY_RULE} onTextChange={(t) => setAmount(t)} />
      </Field>
      <Field label="توضیح">
        <Input value={note} onChange={(e) => setNote(e.target.value)} />
      </Field>
      <p className="text-sm text-gray-600 dark:text-gray-400">امانت ارزی جزء دارایی صرافی نیست و در حساب‌های انتظامی نگهداری می‌شود.</p>
    </FormDialog>
  );
}

function CurrencyDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const [code, setCode] = useState(FX_CURRENCIES[0].code);
  return (
    <FormDialog
      open
      onClose={onClose}
      title="ارز جدید"
      submitLabel="افزودن"
      successMessage="ارز اضافه شد؛ نرخ روز را ثبت کنید"
      onSubmit={async () => {
        await apiRequest("/sarrafi/currencies", { method: "POST", body: { code } });
        await invalidateAfterWrite(qc, ...WRITES);
      }}
    >
      <Field label="ارز">
        <Select value={code} onChange={(e) => setCode(e.target.value)}>
          {FX_CURRENCIES.map((c) => (
            <option key={c.code} value={c.code}>{`${c.name} (${c.code})`}</option>
          ))}
        </Select>
      </Field>
    </FormDialog>
  );
}
