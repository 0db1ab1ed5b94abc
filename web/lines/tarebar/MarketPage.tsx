"use client";

import { useState } from "react";
import { Plus } from "lucide-react";
import {
  Button,
  ScopeAction,
  Card,
  ErrorState,
  Field,
  LineGate,
  LoadingState,
  Money,
  MoneyInput,
  NumberInput,
  PageHeader,
  RowRemoveButton,
  Select,
  useRowEditor,
} from "@/frame/ui";
import { previewMarketPurchase, type MarketPurchaseBody, marketPurchaseSettlement } from "./queries";
import { toPersianDigits } from "@/framework/value";
import { useQuotedSale } from "@/shared/settlement";
import { PersonPicker, type Person } from "@/shared/lookups";
import { PRODUCE_DECIMAL, measure, readWeight, useBoard, type PriceBoardRow } from "./shared";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.TAREBAR_LINE);


export interface MarketPreview {
  goods: string;
  commission: string;
  freight: string;
  unloading: string;
  total: string;
  kg: number;
  landedPerKg: string;
}

interface MarketRow {
  itemId: string;
  kg: string;
  price: bigint | null;
}

const emptyRow = (): MarketRow => ({ itemId: "", kg: "", price: null });
const rowValid = (r: MarketRow) => r.itemId !== "" && (readWeight(r.kg)?.value ?? 0) > 0 && r.price !== null && r.price > 0n;

export function MarketPage() {
  return (
    <LineGate line={loadLine}>
      <Market />
    </LineGate>
  );
}

function Market() {
  const board = useBoard();
  return (
    <div className="space-y-4">
      <PageHeader
        title="خرید از میدان"
        description="صورت‌حساب حق‌العمل‌کار: بار به کیلو، کمیسیون، کرایه و باربری؛ هزینه‌ها روی بهای هر کیلو سرشکن می‌شوند"
      />
      <Card>
        {/* A failed refresh keeps the form and what was typed in it; only a board never read shows the failure. */}
        {board.isError && !board.data ? (
          <ErrorState error={board.error} onRetry={() => void board.refetch()} />
        ) : board.data ? (
          <MarketForm produce={board.data.rows} defaultCommission={board.data.settings.commissionPct} />
        ) : (
          <LoadingState />
        )}
      </Card>
    </div>
  );
}

function MarketForm({ produce, defaultCommission }: { produce: readonly PriceBoardRow[]; defaultCommission: number }) {
  const [agent, setAgent] = useState<Person | null>(null);
  const [driver, setDriver] = useState<Person | null>(null);
  const [commission, setCommission] = useState("");
  const [freight, setFreight] = useState<bigint | null>(null);
  const [unloading, setUnloading] = useState<bigint | null>(null);
  const rows = useRowEditor<MarketRow>({ empty: emptyRow, isValid: rowValid });

  const commissionRead = readWeight(commission);
  const refused = commissionRead === undefined || rows.rows.some((r) => readWeight(r.kg) === undefined);
  const request: MarketPurchaseBody = {
    personId: agent?.id ?? null,
    carrierId: driver?.id ?? null,
    lines: rows.valid.map((r) => ({ itemId: r.itemId, kg: readWeight(r.kg)?.text ?? "", pricePerKg: (r.price ?? 0n).toString() })),
    commissionPct: commissionRead ? commissionRead.value : null,
    freight: freight === null ? null : freight.toString(),
    unloading: unloading === null ? null : unloading.toString(),
  };
  const ready = agent !== null && rows.valid.length > 0 && !refused;

  const sale = useQuotedSale<MarketPreview>({
    inputs: { ...request, carrier: driver?.id ?? null, typedCommission: commission },
    quote: () => previewMarketPurchase<MarketPreview>(request),
    amount: (p) => p.goods,
    allowCredit: true,
    sale: () => marketPurchaseSettlement(request),
    mode: false,
    title: `پرداخت بار به ${agent?.displayName ?? ""} (هزینه‌ها جدا به حساب‌ها)`,
    success: (answer) => `خرید میدان با فاکتور ${toPersianDigits((answer as { number?: unknown } | null)?.number ?? "")} ثبت شد`,
    onSold: () => rows.reset(),
  });
  const preview = sale.quote;

  return (
    <div className="space-y-4">
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="حق‌العمل‌کار / فروشنده">
          <PersonPicker label="حق‌العمل‌کار / فروشنده" value={agent} onChange={setAgent} />
        </Field>
        <Field label="راننده (اختیاری؛ کرایه به حساب او)">
          <PersonPicker label="راننده (اختیاری؛ کرایه به حساب او)" value={driver} onChange={setDriver} />
        </Field>
      </div>
      <div className="space-y-2">
        {rows.rows.map((row, i) => {
          const n = toPersianDigits(i + 1);
          return (
            <div key={rows.keys[i]} className="flex flex-wrap items-end gap-2">
              <Field label={i === 0 ? "کالا" : undefined} className="min-w-48 flex-1">
                <Select aria-label={`کالا ردیف ${n}`} value={row.itemId} onChange={(e) => rows.update(i, { itemId: e.target.value })}>
                  <option value="">انتخاب…</option>
                  {produce.map((p) => (
                    <option key={p.itemId} value={p.itemId}>
                      {p.name}
                    </option>
                  ))}
                </Select>
              </Field>
              <Field label={i === 0 ? "وزن (کیلو)" : undefined}>
                <NumberInput aria-label={`وزن ردیف ${n}`} rule={PRODUCE_DECIMAL} text={row.kg} onTextChange={(kg) => rows.update(i, { kg })} />
              </Field>
              <Field label={i === 0 ? "قیمت هر کیلو" : undefined}>
                <MoneyInput aria-label={`قیمت ردیف ${n}`} value={row.price} onValueChange={(price) => rows.update(i, { price })} />
              </Field>
              <RowRemoveButton rows={rows} index={i} />
            </div>
          );
        })}
        <Button variant="secondary" size="sm" onClick={rows.add}>
          <Plus className="size-4" aria-hidden /> ردیف
        </Button>
      </div>
      <div className="grid gap-3 md:grid-cols-3">
        <Field label={`کمیسیون ٪ (پیش‌فرض ${toPersianDigits(defaultCommission)})`}>
          <NumberInput aria-label="کمیسیون ٪" rule={PRODUCE_DECIMAL} text={commission} onTextChange={(t) => setCommission(t)} />
        </Field>
        <Field label="کرایه بار">
          <MoneyInput aria-label="کرایه بار" value={freight} onValueChange={setFreight} />
        </Field>
        <Field label="باربری و تخلیه">
          <MoneyInput aria-label="باربری و تخلیه" value={unloading} onValueChange={setUnloading} />
        </Field>
      </div>
      {preview && (
        <div data-testid="market-preview" className="space-y-1 rounded-lg bg-gray-50 p-3 text-sm dark:bg-gray-800">
          <p>
            {"بار "}
            <Money value={preview.goods} />
            {"، کمیسیون "}
            <Money value={preview.commission} />
            {"، کرایه "}
            <Money value={preview.freight} />
            {"، باربری "}
            <Money value={preview.unloading} />
          </p>
          <p>
            <strong>
              {"جمع صورت‌حساب "}
              <Money value={preview.total} />
            </strong>
            {`، ${measure(preview.kg)} کیلو، بهای هر کیلو `}
            <strong>
              <Money value={preview.landedPerKg} />
            </strong>
          </p>
        </div>
      )}
      <div className="flex flex-wrap gap-2">
        <ScopeAction notice={false} variant="secondary" disabled={!ready} loading={sale.quoting} onClick={() => void sale.ask()}>
          محاسبه
        </ScopeAction>
        <ScopeAction disabled={!preview} onClick={sale.settle}>
          ثبت خرید
        </ScopeAction>
      </div>
      {sale.dialog}
    </div>
  );
}
