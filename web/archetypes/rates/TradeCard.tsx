"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { Button, Card, Field, Money, NumberInput, QueryError, Table, TableHead, Td } from "@/frame/ui";
import { formatMeasure, toPersianDigits } from "@/framework/value";
import { LazySettleAndPost as SettleAndPost } from "@/shared/settlement";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { buyBackTotal, type RateBoardRow, type RateQuote } from "./model";
import { rateQuoteQuery, rateTradeSettlement } from "./queries";
import { type Typed, typed, useRateRules } from "./typedRates";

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
export function TradeCard({ side, board }: { side: "sell" | "buy"; board: RateBoardRow[] }) {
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
