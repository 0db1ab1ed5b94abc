"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  Field,
  ListView,
  Money,
  MoneyInput,
  NumberInput,
  PageHeader,
  QueryError,
  Select,
  Table,
  TableHead,
  Td,
  cn,
  useBusyAction,
  useToast,
  lazyDialog,
  usePreloadWhenIdle,
  PageAction,
} from "@/frame/ui";
import {
  formatJalali,
  formatMeasure,
  formatMoney,
  joinParts,
  readPercent,
  readTypedNumber,
  toPersianDigits,
  type NumberRule,
  type TypedNumber,
} from "@/framework/value";
import { LazySettleAndPost as SettleAndPost } from "@/shared/settlement";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { publicPageUrl } from "@/archetypes/shared";
import { bpText, buyBackTotal, changeText, type RateBoardRow, type RateQuote } from "./model";
import {
  rateQuoteQuery,
  rateRulesQuery,
  recordRate,
  saveRateRule,
  useRateBoard,
  valuationQuery,
  type RateRuleBody,
  rateTradeSettlement,
} from "./queries";

// The dialogs come once the page is idle, or when first opened.
const CommodityDialog = lazyDialog(() => import("./RatesDialogs").then((m) => m.CommodityDialog));

const EMPTY: TypedNumber = { ok: true, value: null, text: "" };
type Typed = { text: string; reading: TypedNumber };
const readTyped = (text: string, rule: NumberRule = "quantity"): TypedNumber => (text ? readTypedNumber(text, rule) : EMPTY);
const typed = (text: string, rule: NumberRule = "quantity"): Typed => ({ text, reading: readTyped(text, rule) });

const useRateRules = () => useQuery(rateRulesQuery());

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

function BoardCard({ board, onAdd }: { board: ReturnType<typeof useRateBoard>; onAdd: () => void }) {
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
          تابلوی عمومی قیمت برای سایت: <Code>{publicPageUrl("prices", tenantId)}</Code>
        </p>
      )}
    </Card>
  );
}

interface Line {
  item: Item;
  qty: Typed;
}

const lineValid = (l: Line) => l.qty.reading.ok && l.qty.reading.value !== null && l.qty.reading.value > 0n;
const wireLines = (lines: Line[]) => lines.map((l) => ({ itemId: l.item.id, qty: l.qty.reading.ok ? l.qty.reading.text : "" }));

function LinesEditor({ side, lines, onChange }: { side: "sell" | "buy"; lines: Line[]; onChange: (lines: Line[]) => void }) {
  const [picked, setPicked] = useState<Item | null>(null);
  const add = () => {
    if (!picked) return;
    if (!lines.some((l) => String(l.item.id) === String(picked.id))) onChange([...lines, { item: picked, qty: typed("") }]);
    setPicked(null);
  };
  return (
    <div className="space-y-2">
      <div className="flex items-end gap-2">
        <div className="flex-1">
          <ItemPicker label={side === "sell" ? "کالای فروش" : "کالای خرید"} value={picked} onChange={setPicked} />
        </div>
        <Button variant="outline" disabled={!picked} onClick={add}>
          افزودن کالا
        </Button>
      </div>
      {lines.map((line, i) => (
        <div key={String(line.item.id)} className="flex items-start gap-2">
          <span className="w-1/3 pt-2">{line.item.name}</span>
          <NumberInput
            aria-label={`مقدار ${line.item.name}`}
            placeholder="وزن/مقدار"
            rule="quantity"
            text={line.qty.text}
            onTextChange={(text, reading) => onChange(lines.map((l, j) => (j === i ? { ...l, qty: { text, reading } } : l)))}
          />
          <Button size="sm" variant="ghost" onClick={() => onChange(lines.filter((_, j) => j !== i))}>
            حذف
          </Button>
        </div>
      ))}
    </div>
  );
}

function QuoteTable({ quote }: { quote: RateQuote }) {
  return (
    <Table>
      <TableHead columns={["کالا", "ارزش پایه", "اجرت", "سود", "مالیات", "جمع"]} />
      <tbody>
        {quote.lines.map((l) => (
          <tr key={String(l.itemId)}>
            <Td>
              {l.name}
              <div className="text-xs text-gray-500 dark:text-gray-400">
                {formatMeasure(l.qty)} {l.unit} × <Money value={l.rate} />
              </div>
            </Td>
            {[l.base, l.wage, l.profit, l.vat].map((v, i) => (
              <Td key={i}>
                <Money value={v} />
              </Td>
            ))}
            <Td className="font-bold">
              <Money value={l.total} />
            </Td>
          </tr>
        ))}
      </tbody>
    </Table>
  );
}

/** The sale at today's rate (quoted by the service) or the purchase back from a customer (totalled here). */
function TradeCard({ side, board }: { side: "sell" | "buy"; board: RateBoardRow[] }) {
  const rules = useRateRules();
  const [person, setPerson] = useState<Person | null>(null);
  const [lines, setLines] = useState<Line[]>([]);
  const [settling, setSettling] = useState(false);
  const valid = lines.length > 0 && lines.every(lineValid);
  const wire = wireLines(lines);
  const quote = useQuery({ ...rateQuoteQuery(wire), enabled: side === "sell" && valid });
  const buyTotal = side === "buy" && valid ? buyBackTotal(wire, rules.data ?? [], board) : null;
  const total = side === "sell" ? (quote.data ? BigInt(quote.data.total) : null) : buyTotal;
  const ready =
    valid && board.length > 0 && (side === "sell" ? !!quote.data : person !== null && buyTotal !== null && buyTotal > 0n);

  return (
    <Card title={side === "sell" ? "فروش به نرخ روز" : "خرید از مشتری (مستعمل/ارز)"}>
      <div className="space-y-3">
        <Field label={side === "sell" ? "مشتری (اختیاری)" : "فروشنده"}>
          <PersonPicker label={side === "sell" ? "مشتری فروش" : "فروشنده خرید"} value={person} onChange={setPerson} />
        </Field>
        <LinesEditor side={side} lines={lines} onChange={setLines} />
        {side === "sell" && valid && <QueryError query={quote} />}
        {side === "sell" && valid && quote.data && <QuoteTable quote={quote.data} />}
        {side === "buy" &&
          valid &&
          rules.data &&
          (buyTotal === null ? (
            <p className="text-sm text-red-600 dark:text-red-400">
              برای این کالا نرخ پایه تعریف نشده یا نرخ خرید روز ثبت/به‌روز نشده است.
            </p>
          ) : (
            <p className="font-bold" data-testid="buy-total">
              مبلغ خرید (مقدار × نرخ خرید روز − کسر): <Money value={buyTotal} />
            </p>
          ))}
        {side === "buy" && <QueryError query={rules} />}
        <Button disabled={!ready} onClick={() => setSettling(true)}>
          {side === "sell" ? "تسویه و فاکتور" : "پرداخت و فاکتور خرید"}
        </Button>
      </div>
      {ready && total !== null && (
        <SettleAndPost
          open={settling}
          onClose={() => setSettling(false)}
          total={total}
          allowCredit={person !== null}
          positiveOnly
          title={side === "sell" ? "دریافت از مشتری" : "پرداخت به فروشنده"}
          write={rateTradeSettlement(side, { personId: person?.id ?? null, lines: wire })}
          success={(answer) =>
            `${side === "sell" ? "فاکتور فروش" : "فاکتور خرید"} ${toPersianDigits((answer as { number: string }).number)} ثبت شد`
          }
          onDone={() => {
            setLines([]);
            setPerson(null);
          }}
        />
      )}
    </Card>
  );
}

const pctTyped = (text: string): Typed => typed(text, "ratio");

function RulesCard({ board }: { board: RateBoardRow[] }) {
  const { can } = useSession();
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const rules = useRateRules();
  const [item, setItem] = useState<Item | null>(null);
  const [code, setCode] = useState<string | null>(null);
  const [wage, setWage] = useState(pctTyped("0"));
  const [profit, setProfit] = useState(pctTyped("0"));
  const [deduction, setDeduction] = useState(pctTyped("0"));
  const [perUnit, setPerUnit] = useState<bigint | null>(null);
  const chosenCode = code ?? board[0]?.code ?? "";
  const bps = [wage, profit, deduction].map((t) => readPercent(t.text));
  const ready = item !== null && chosenCode !== "" && bps.every((b) => b.ok);
  const nameOf = (c: string) => board.find((b) => b.code === c)?.name ?? <Code>{c}</Code>;

  const save = () =>
    run("rule", async () => {
      const [w, p, d] = bps;
      if (!item || !w.ok || !p.ok || !d.ok) return;
      const body: RateRuleBody = { code: chosenCode, wageBp: w.bp, profitBp: p.bp, buyDeductionBp: d.bp };
      if (perUnit !== null) body.wagePerUnit = perUnit.toString();
      await saveRateRule(qc, item.id, body);
      toast("قاعده قیمت ذخیره شد", "success");
      setItem(null);
    });

  const pct = (label: string, aria: string, value: Typed, set: (t: Typed) => void) => (
    <Field label={label}>
      <NumberInput aria-label={aria} rule="ratio" text={value.text} onTextChange={(text, reading) => set({ text, reading })} />
    </Field>
  );

  return (
    <Card title="کالاهای نرخ‌دار">
      {can("pricing.manage") && board.length > 0 && (
        <div className="mb-4 grid items-end gap-3 md:grid-cols-4">
          <Field label="کالا">
            <ItemPicker label="کالای نرخ‌دار" value={item} onChange={setItem} />
          </Field>
          <Field label="نرخ پایه">
            <Select aria-label="نرخ پایه کالا" value={chosenCode} onChange={(e) => setCode(e.target.value)}>
              {board.map((b) => (
                <option key={b.code} value={b.code}>
                  {b.name}
                </option>
              ))}
            </Select>
          </Field>
          {pct("اجرت ٪", "اجرت درصد", wage, setWage)}
          {pct("سود ٪", "سود درصد", profit, setProfit)}
          {pct("کسر خرید ٪", "کسر خرید درصد", deduction, setDeduction)}
          <Field label="یا اجرت ثابت هر واحد">
            <MoneyInput aria-label="اجرت ثابت هر واحد" value={perUnit} onValueChange={setPerUnit} />
          </Field>
          <Button disabled={!ready} loading={busy === "rule"} onClick={() => void save()}>
            ذخیره قاعده
          </Button>
        </div>
      )}
      <ListView query={rules} items={rules.data} empty={{ title: "کالای نرخ‌داری تعریف نشده", description: "کالا و قاعده اجرت و سود آن را در همین بخش ذخیره کنید." }}>
        {(rows) => (
          <Table>
            <TableHead columns={["کالا", "نرخ پایه", "اجرت", "سود", "کسر خرید"]} />
            <tbody>
              {rows.map((r) => (
                <tr key={String(r.itemId)}>
                  <Td>{r.name}</Td>
                  <Td>{nameOf(r.code)}</Td>
                  <Td>
                    {r.wagePerUnit && r.wagePerUnit !== "0" ? (
                      <>
                        <Money value={r.wagePerUnit} /> در واحد
                      </>
                    ) : (
                      bpText(r.wageBp)
                    )}
                  </Td>
                  <Td>{bpText(r.profitBp)}</Td>
                  <Td>{bpText(r.buyDeductionBp)}</Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
    </Card>
  );
}

function ValuationCard() {
  const query = useQuery(valuationQuery());
  if (query.isSuccess && query.data.rows.length === 0) return null;
  return (
    <Card title="ارزیابی موجودی به نرخ روز">
      <ListView query={query} items={query.data?.rows} empty={{ title: "" }}>
        {(rows) => (
          <>
            <Table>
              <TableHead columns={["کالا", "موجودی", "نرخ خرید روز", "بهای دفتری", "ارزش روز", "سود/زیان تحقق‌نیافته"]} />
              <tbody>
                {rows.map((r) => (
                  <tr key={String(r.itemId)}>
                    <Td>{r.name}</Td>
                    <Td>{formatMeasure(r.qty)}</Td>
                    {[r.rate, r.book, r.market].map((v, i) => (
                      <Td key={i}>
                        <Money value={v} />
                      </Td>
                    ))}
                    <Td className={signTone(r.diff)}>
                      <Money value={r.diff} />
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
            <p className="mt-2 text-sm" data-testid="valuation-sums">
              {joinParts([`جمع ارزش روز ${money(query.data!.market)}`, `بهای دفتری ${money(query.data!.book)}`, `اختلاف ${money(query.data!.diff)}`])}
            </p>
          </>
        )}
      </ListView>
    </Card>
  );
}

const money = (text: string) => (/^-?\d+$/.test(text) ? formatMoney(BigInt(text)) : toPersianDigits(text));
const signTone = (text: string) =>
  text.startsWith("-") ? "text-red-600 dark:text-red-400" : /^[1-9]/.test(text) ? "text-green-700 dark:text-green-400" : undefined;

export function RatesPage() {
  const { can } = useSession();
  const board = useRateBoard();
  const [adding, setAdding] = useState(false);
  usePreloadWhenIdle(CommodityDialog, SettleAndPost);
  const rows = board.data ?? [];
  return (
    <div className="space-y-4">
      <PageHeader
        title="قیمت روز"
        description="نرخ خرید و فروش روز هر کالای پایه، قیمت کالا = مقدار × نرخ + اجرت + سود (مالیات فقط روی اجرت و سود)، خرید از مشتری و ارزیابی موجودی"
        actions={can("pricing.manage") && <PageAction onClick={() => setAdding(true)}>کالای پایه جدید</PageAction>}
      />
      <BoardCard board={board} onAdd={() => setAdding(true)} />
      <div className="grid gap-4 lg:grid-cols-2">
        <TradeCard side="sell" board={rows} />
        <TradeCard side="buy" board={rows} />
      </div>
      <RulesCard board={rows} />
      {can("reports.read") && <ValuationCard />}
      <CommodityDialog open={adding} onClose={() => setAdding(false)} />
    </div>
  );
}
