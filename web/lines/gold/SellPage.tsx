"use client";

import Link from "next/link";
import { useEffect, useRef, useState, type Dispatch, type RefObject, type SetStateAction } from "react";
import { useQuery } from "@tanstack/react-query";
import { Plus, Trash2, UserPlus } from "lucide-react";
import {
  Badge,
  Button,
  Card,
  Code,
  EmptyState,
  Field,
  Input,
  Money,
  PageHeader,
  RecordView,
  ScanBox,
  Select,
  Table,
  TableHead,
  Td,
  useHotkey,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { PersonPicker, type Person, PersonForm } from "@/shared/lookups";
import { formatJalali, formatMoney, joinParts, numberToWords, serviceRialOrZero, toPersianDecimal, toPersianDigits } from "@/framework/value";
import { PIECE_SOURCE_LABELS } from "./vocabulary";
import { goldQuoteQuery, goldSaleSettlement } from "./queries";
import {
  GOLD_COINS,
  addTag,
  coinLabel,
  coinQty,
  oldGoldSent,
  sentIndexes,
  setCoin,
  type CoinEntry,
  type GoldBasket,
  type GoldQuote,
  type GoldSaleAnswer,
  type OldGoldRow,
} from "./sale";
import { LazySettleAndPost as SettleAndPost } from "@/shared/settlement";

// The settlement and the new customer form come once the page is idle, or when first opened.

/** The quote follows the day's rate. */
export const QUOTE_REFRESH_MS = 60_000;

const rateText = (text: string) => formatMoney(serviceRialOrZero(text));

const mobileHint = (p: Person) => p.mobile ?? "";

export function SellPage() {
  const tagRef = useRef<HTMLInputElement>(null);
  const [tags, setTags] = useState<string[]>([]);
  const [coins, setCoins] = useState<CoinEntry[]>([]);
  const [oldRows, setOldRows] = useState<OldGoldRow[]>([]);
  const [person, setPerson] = useState<Person | null>(null);
  const [personForm, setPersonForm] = useState(false);
  const [settling, setSettling] = useState(false);
  usePreloadWhenIdle(SettleAndPost, PersonForm);
  const [last, setLast] = useState<GoldSaleAnswer | null>(null);

  useEffect(() => tagRef.current?.focus(), []);

  const basket: GoldBasket = { tags, coins, old: oldGoldSent(oldRows) };
  const hasGoods = tags.length > 0 || coins.length > 0;
  const quote = useQuery({
    ...goldQuoteQuery(basket),
    enabled: hasGoods,
    retry: false,
    // A refetch under the open settlement would reset what the cashier entered there.
    refetchInterval: settling ? false : QUOTE_REFRESH_MS,
  });
  const q = hasGoods ? quote.data : undefined;
  const net = serviceRialOrZero(q?.net);
  const due = net < 0n ? -net : net;
  const exchange = oldRows.length > 0;
  const needsCustomer = exchange && person === null;
  const canPay = hasGoods && q !== undefined && !needsCustomer;

  const pay = () => {
    if (canPay) setSettling(true);
  };
  useHotkey("F9", pay, canPay && !settling && !personForm);

  const done = (answer: unknown) => {
    const a = answer as GoldSaleAnswer;
    setLast(a);
    setTags([]);
    setCoins([]);
    setOldRows([]);
    setPerson(null);
    tagRef.current?.focus();
  };

  return (
    <div className="space-y-4">
      <PageHeader
        title="فروش و تعویض طلا"
        description={
          q?.rate
            ? `نرخ ۱۸ عیار: فروش ${rateText(q.rate.sell)}، خرید ${rateText(q.rate.buy)} ریال (${formatJalali(q.rate.at, "HH:mm")})`
            : "اتیکت را اسکن کنید؛ قیمت از نرخ روز محاسبه می‌شود"
        }
      />
      <div className="grid gap-4 lg:grid-cols-3">
        <div className="space-y-4 lg:col-span-2">
          <ScanCard tagRef={tagRef} onTag={(tag) => setTags((t) => addTag(t, tag))} onCoin={(code, qty) => setCoins((c) => setCoin(c, code, qty))} />
          <Card title="اقلام فروش">
            {!hasGoods ? (
              <EmptyState title="سبد خالی است" description="اتیکت قطعه را اسکن کنید یا سکه اضافه کنید." />
            ) : (
              <RecordView query={quote}>
                {(quoted) => (
                  <BasketTable
                    quote={quoted}
                    onRemoveTag={(tag) => setTags((t) => t.filter((x) => x !== tag))}
                    onRemoveCoin={(code) => setCoins((all) => all.filter((x) => x.code !== code))}
                  />
                )}
              </RecordView>
            )}
          </Card>
          <OldGoldCard rows={oldRows} onRows={setOldRows} quote={q} />
        </div>
        <div className="space-y-4">
          <Card title="مشتری">
            <div className="flex items-center gap-2">
              <div className="flex-1">
                <PersonPicker label="مشتری" value={person} onChange={setPerson} placeholder="مشتری متفرقه" hint={mobileHint} />
              </div>
              <Button variant="secondary" aria-label="مشتری جدید" onClick={() => setPersonForm(true)}>
                <UserPlus className="size-4" aria-hidden />
              </Button>
            </div>
          </Card>
          <TotalsCard quote={q} exchange={exchange} net={net} due={due} needsCustomer={needsCustomer} canPay={canPay} onPay={pay} />
          {last && <LastSaleCard last={last} />}
        </div>
      </div>
      <SettleAndPost
        open={settling}
        onClose={() => setSettling(false)}
        total={due}
        allowCredit={person !== null}
        title={net < 0n ? "پرداخت مابه‌التفاوت به مشتری" : "دریافت وجه"}
        write={goldSaleSettlement({ ...basket, personId: person?.id ?? null })}
        success={(answer) => {
          const a = answer as GoldSaleAnswer;
          return `فاکتور فروش ${toPersianDigits(a.sale.number)} ثبت شد${a.purchase ? ` و خرید طلای کهنه ${toPersianDigits(a.purchase.number)}` : ""}`;
        }}
        onDone={done}
      />
      {personForm && (
        <PersonForm
          person={null}
          onClose={() => setPersonForm(false)}
          onSaved={(p) => {
            setPerson(p);
            setPersonForm(false);
          }}
        />
      )}
    </div>
  );
}

/** The tag scanner and the coins added by kind and count. */
function ScanCard({
  tagRef,
  onTag,
  onCoin,
}: {
  tagRef: RefObject<HTMLInputElement | null>;
  onTag: (tag: string) => void;
  onCoin: (code: string, qty: string) => void;
}) {
  const [coinCode, setCoinCode] = useState(GOLD_COINS[0].code);
  const [coinText, setCoinText] = useState("1");
  const qty = coinQty(coinText);
  return (
    <Card>
      <div className="flex flex-wrap items-end gap-2">
        <ScanBox inputRef={tagRef} aria-label="اتیکت" className="min-w-64 flex-1" placeholder="اسکن اتیکت و Enter" onScan={onTag} />
        <Select aria-label="سکه" value={coinCode} onChange={(e) => setCoinCode(e.target.value)} className="w-36">
          {GOLD_COINS.map((c) => (
            <option key={c.code} value={c.code}>
              {c.label}
            </option>
          ))}
        </Select>
        <Input aria-label="تعداد سکه" dir="ltr" inputMode="numeric" className="w-20" value={coinText} onChange={(e) => setCoinText(e.target.value)} />
        <Button variant="secondary" disabled={qty === null} onClick={() => qty !== null && onCoin(coinCode, qty)}>
          افزودن سکه
        </Button>
      </div>
    </Card>
  );
}

/** The priced pieces and coins of the basket, each removable. */
function BasketTable({
  quote: q,
  onRemoveTag,
  onRemoveCoin,
}: {
  quote: GoldQuote;
  onRemoveTag: (tag: string) => void;
  onRemoveCoin: (code: string) => void;
}) {
  return (
    <Table>
      <TableHead columns={["قلم", "وزن/تعداد", "طلا", "اجرت", "سود", "سنگ", "مالیات", "جمع", null]} />
      <tbody>
        {q.pieces.map((p) => (
          <tr key={p.tag}>
            <Td>
              <div>{joinParts([p.kind, p.title].filter(Boolean))}</div>
              <div className="text-xs text-gray-500 dark:text-gray-400">
                <Code>{p.tag}</Code>
              </div>
              {p.source !== "new" && <Badge tone="blue">{PIECE_SOURCE_LABELS[p.source] ?? p.source}</Badge>}
            </Td>
            <Td>{`${toPersianDecimal(p.weight)} گرم، ${toPersianDigits(p.karat)}`}</Td>
            <Td><Money value={p.gold} /></Td>
            <Td><Money value={p.wage} /></Td>
            <Td><Money value={p.profit} /></Td>
            <Td><Money value={p.stone} /></Td>
            <Td><Money value={p.vat} /></Td>
            <Td><Money className="font-bold" value={p.total} /></Td>
            <Td>
              <Button variant="ghost" aria-label={`حذف ${p.tag}`} onClick={() => onRemoveTag(p.tag)}>
                <Trash2 className="size-4" aria-hidden />
              </Button>
            </Td>
          </tr>
        ))}
        {q.coins.map((c) => (
          <tr key={c.code}>
            <Td>{coinLabel(c.code)}</Td>
            <Td>{`${toPersianDigits(c.qty)} عدد`}</Td>
            <Td><Money value={c.total} /></Td>
            <Td>—</Td>
            <Td>—</Td>
            <Td>—</Td>
            <Td>—</Td>
            <Td><Money className="font-bold" value={c.total} /></Td>
            <Td>
              <Button variant="ghost" aria-label={`حذف ${coinLabel(c.code)}`} onClick={() => onRemoveCoin(c.code)}>
                <Trash2 className="size-4" aria-hidden />
              </Button>
            </Td>
          </tr>
        ))}
      </tbody>
    </Table>
  );
}

/** The customer's old gold bought in exchange: a weight and fineness per row, priced by the quote. */
function OldGoldCard({ rows, onRows, quote: q }: { rows: OldGoldRow[]; onRows: Dispatch<SetStateAction<OldGoldRow[]>>; quote: GoldQuote | undefined }) {
  const nextKey = useRef(1);
  const indexes = sentIndexes(rows);
  return (
    <Card
      title="خرید طلای کهنه مشتری (تعویض)"
      actions={
        <Button size="sm" variant="secondary" onClick={() => onRows((all) => [...all, { key: nextKey.current++, weight: "", karat: "750" }])}>
          <Plus className="size-4" aria-hidden />
          افزودن طلای کهنه
        </Button>
      }
    >
      {rows.length === 0 ? (
        <p className="text-sm text-gray-600 dark:text-gray-400">
          اگر مشتری طلای کهنه می‌دهد اضافه کنید؛ به نرخ خرید روز با کسر افت خریداری و از مبلغ فروش کم می‌شود.
        </p>
      ) : (
        <div className="space-y-2">
          {rows.map((row, i) => {
            const at = indexes[i];
            const value = at !== null ? q?.old[at] : undefined;
            const edit = (patch: Partial<OldGoldRow>) => onRows((all) => all.map((r) => (r.key === row.key ? { ...r, ...patch } : r)));
            return (
              <div key={row.key} className="flex flex-wrap items-center gap-2" data-testid="old-gold-row">
                <Input aria-label="وزن طلای کهنه" dir="ltr" className="w-28" placeholder="وزن (گرم)" value={row.weight} onChange={(e) => edit({ weight: e.target.value })} />
                <Input aria-label="عیار طلای کهنه" dir="ltr" className="w-20" value={row.karat} onChange={(e) => edit({ karat: e.target.value })} />
                <span className="flex-1 text-sm">
                  {value ? (
                    <>
                      {`معادل ${toPersianDecimal(value.weight750)} گرم ۱۸، کسر ${formatMoney(serviceRialOrZero(value.deduction))}، `}
                      <Money className="font-bold" value={value.total} />
                    </>
                  ) : (
                    "—"
                  )}
                </span>
                <Button variant="ghost" aria-label="حذف طلای کهنه" onClick={() => onRows((all) => all.filter((r) => r.key !== row.key))}>
                  <Trash2 className="size-4" aria-hidden />
                </Button>
              </div>
            );
          })}
        </div>
      )}
    </Card>
  );
}

/** What the sale comes to after the old gold, in figures and words, and the pay button (F9). */
function TotalsCard({
  quote: q,
  exchange,
  net,
  due,
  needsCustomer,
  canPay,
  onPay,
}: {
  quote: GoldQuote | undefined;
  exchange: boolean;
  net: bigint;
  due: bigint;
  needsCustomer: boolean;
  canPay: boolean;
  onPay: () => void;
}) {
  return (
    <Card>
      <dl className="space-y-2 text-sm">
        <div className="flex justify-between">
          <dt>جمع فروش</dt>
          <dd><Money value={q?.saleTotal ?? "0"} /></dd>
        </div>
        {exchange && (
          <div className="flex justify-between">
            <dt>طلای کهنه</dt>
            <dd>
              {"− "}
              <Money value={q?.buyTotal ?? "0"} />
            </dd>
          </div>
        )}
      </dl>
      <div className="mt-3 rounded-lg bg-gray-50 p-3 dark:bg-gray-800">
        <div className="text-sm">{net < 0n ? "قابل پرداخت به مشتری" : "قابل دریافت"}</div>
        <div className="text-2xl font-bold" data-testid="gold-net">
          <Money value={due} />
        </div>
        {due !== 0n && <div className="text-sm text-gray-600 dark:text-gray-400">{`${numberToWords(due)} ریال`}</div>}
      </div>
      {needsCustomer && <p className="mt-2 text-sm text-amber-700 dark:text-amber-400">برای خرید طلای کهنه مشتری را انتخاب کنید.</p>}
      <Button size="lg" className="mt-3 w-full" disabled={!canPay} onClick={onPay} shortcut="F9">
        {exchange ? "ثبت تعویض" : "پرداخت"}
      </Button>
      <Field label="راهنما">
        <p className="text-xs text-gray-600 dark:text-gray-400">
          مالیات ارزش افزوده فقط روی اجرت، سود و سنگ است. قطعه امانی هنگام فروش خودکار از همکار خریداری می‌شود.
        </p>
      </Field>
    </Card>
  );
}

/** The last sale: its number, its invoice to print and the receipt of the old gold bought. */
function LastSaleCard({ last }: { last: GoldSaleAnswer }) {
  return (
    <Card>
      <p>{`آخرین فروش: ${toPersianDigits(last.sale.number)}`}</p>
      <div className="mt-2 flex flex-wrap gap-2">
        <Button
          size="sm"
          variant="secondary"
          onClick={() => window.open(`/print/invoice?id=${encodeURIComponent(String(last.sale.id))}&size=a4`, "_blank", "noopener")}
        >
          چاپ فاکتور
        </Button>
        {last.purchase && (
          <Link className="text-sm text-blue-700 underline dark:text-blue-400" href={`/invoice?id=${encodeURIComponent(String(last.purchase.id))}`}>
            رسید خرید کهنه
          </Link>
        )}
      </div>
    </Card>
  );
}
