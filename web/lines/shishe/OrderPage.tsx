"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Check,
  Button,
  ScopeAction,
  Card,
  RecordView,
  Field,
  Input,
  NumberInput,
  Money,
  MoneyInput,
  PageHeader,
  RowRemoveButton,
  useBusyAction,
  useRowEditor,
  useToast,
} from "@/frame/ui";
import { formatMeasure, readLineNumber, toPersianDigits, readServiceRial } from "@/framework/value";
import { useQuotedSale } from "@/shared/settlement";
import { ItemSelect, PersonPicker, useItemsForSelect, type Person } from "@/shared/lookups";
import { issueGlassQuotation, quoteGlassOrder, saveGlassRates, shisheSettingsQuery, type GlassPane, type GlassQuote, type GlassRates, glassOrderSettlement } from "./queries";

interface PaneRow {
  itemId: string;
  width: string;
  height: string;
  count: string;
  edge: boolean;
  temper: boolean;
}

export { SHISHE_SETTINGS_KEY } from "./queries";

const emptyPane = (): PaneRow => ({ itemId: "", width: "", height: "", count: "1", edge: false, temper: false });

const size = (text: string) => readLineNumber(text);
const whole = (text: string) => readLineNumber(text, 0);
const above0 = (read: ReturnType<typeof readLineNumber>) => read.ok && read.value !== null && read.value > 0;

/** A pane is sent with a type and width, height and count all above 0. */
export const paneValid = (r: PaneRow): boolean =>
  r.itemId !== "" && above0(size(r.width)) && above0(size(r.height)) && above0(whole(r.count));

function pane(r: PaneRow): GlassPane {
  const n = (read: ReturnType<typeof readLineNumber>) => (read.ok ? (read.value ?? 0) : 0);
  return { itemId: r.itemId, widthCm: n(size(r.width)), heightCm: n(size(r.height)), count: n(whole(r.count)), edge: r.edge, temper: r.temper };
}

const measure = (v: number | string) => formatMeasure(v, { maxDecimals: 3, grouped: true });

export function OrderPage() {
  const { can } = useSession();
  return (
    <div className="space-y-4">
      <PageHeader
        title="سفارش برش"
        description="قطعات با ابعاد، لبه‌کاری و سکوریت؛ محاسبه متراژ و صدور پیش‌فاکتور یا فاکتور"
      />
      <OrderCard selling={can("sales.invoice.create")} />
      {can("settings.manage") && <RatesCard />}
    </div>
  );
}

function OrderCard({ selling }: { selling: boolean }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const items = useItemsForSelect();
  const [person, setPerson] = useState<Person | null>(null);
  // Every edit of a row (not an added empty row) counts as a change of the priced inputs.
  const [edits, setEdits] = useState(0);
  const rows = useRowEditor<PaneRow>({ empty: emptyPane, isValid: paneValid, onChange: () => setEdits((n) => n + 1) });
  const refused = rows.rows.some((r) => !size(r.width).ok || !size(r.height).ok || !whole(r.count).ok);
  const order = () => ({ personId: person?.id ?? null, panes: rows.valid.map(pane) });
  const ready = person !== null && rows.valid.length > 0 && !refused;

  const sold = () => {
    rows.reset();
    sale.drop();
  };
  const issued = (answer: unknown) => {
    const doc = answer as { type?: string; number?: unknown };
    return `${doc.type === "quote" ? "پیش‌فاکتور" : "فاکتور"} ${toPersianDigits(String(doc.number ?? ""))} صادر شد`;
  };

  const sale = useQuotedSale<GlassQuote>({
    inputs: { personId: person?.id ?? null, edits },
    quote: () => quoteGlassOrder(order()),
    amount: (q) => q.total,
    allowCredit: true,
    sale: () => glassOrderSettlement(order()),
    title: "فروش سفارش برش",
    success: issued,
    closeOnFailure: true,
    onSold: sold,
  });

  const issueQuote = () =>
    run("quote", async () => {
      const answer = await issueGlassQuotation(qc, order());
      toast(issued(answer), "success");
      sold();
    });

  const q = sale.quote;
  return (
    <Card title="سفارش">
      <div className="max-w-md">
        <Field label="مشتری">
          <PersonPicker label="مشتری" value={person} onChange={setPerson} />
        </Field>
      </div>
      <div className="mt-3 space-y-2">
        {rows.rows.map((row, i) => {
          const n = toPersianDigits(i + 1);
          const label = (name: string) => `${name} ردیف ${n}`;
          const err = (read: ReturnType<typeof readLineNumber>) => (read.ok ? undefined : read.error);
          return (
            <div key={rows.keys[i]} className="flex flex-wrap items-end gap-2" data-testid={`pane-${i + 1}`}>
              <Field label="نوع" className="min-w-48 flex-1">
                <ItemSelect aria-label={label("نوع")} items={items} value={row.itemId} onChange={(itemId) => rows.update(i, { itemId })} />
              </Field>
              <Field label="عرض (سانتی‌متر)">
                <NumberInput aria-label={label("عرض")} dir="ltr" rule="lineQuantity" text={row.width} onTextChange={(width) => rows.update(i, { width })} />
              </Field>
              <Field label="ارتفاع">
                <NumberInput aria-label={label("ارتفاع")} dir="ltr" rule="lineQuantity" text={row.height} onTextChange={(height) => rows.update(i, { height })} />
              </Field>
              <Field label="تعداد" error={err(whole(row.count))}>
                <Input aria-label={label("تعداد")} dir="ltr" inputMode="numeric" value={row.count} onChange={(e) => rows.update(i, { count: e.target.value })} />
              </Field>
              <Check
                className="flex h-11 items-center gap-1 text-sm"
                label="لبه"
                aria-label={label("لبه")}
                checked={row.edge}
                onCheckedChange={(edge) => rows.update(i, { edge })}
              />
              <Check
                className="flex h-11 items-center gap-1 text-sm"
                label="سکوریت"
                aria-label={label("سکوریت")}
                checked={row.temper}
                onCheckedChange={(temper) => rows.update(i, { temper })}
              />
              <RowRemoveButton rows={rows} index={i} />
            </div>
          );
        })}
        <Button variant="secondary" size="sm" onClick={rows.add}>
          قطعه
        </Button>
      </div>
      {/* Anyone may price an order; issuing a quote or an invoice needs the invoice right. */}
      <div className="mt-4 flex flex-wrap items-center gap-2">
        <ScopeAction notice={false} disabled={!ready} loading={sale.quoting} onClick={() => void sale.ask()}>
          محاسبه
        </ScopeAction>
        {q && (
          <>
            <p className="text-sm" data-testid="glass-quote">
              {`متراژ ${measure(q.area)} متر مربع، لبه ${measure(q.edge)} متر، سکوریت ${measure(q.temper)}، جمع `}
              <Money value={q.total} className="font-bold" />
            </p>
            {selling && (
              <>
                <ScopeAction notice={false} variant="secondary" loading={busy === "quote"} disabled={busy !== null} onClick={() => void issueQuote()}>
                  پیش‌فاکتور
                </ScopeAction>
                <ScopeAction disabled={busy !== null} onClick={sale.settle}>
                  فاکتور فروش
                </ScopeAction>
              </>
            )}
          </>
        )}
      </div>
      {sale.dialog}
    </Card>
  );
}

function RatesCard() {
  const rates = useQuery(shisheSettingsQuery());
  return (
    <Card title="تنظیمات نرخ‌ها">
      <RecordView query={rates}>{(data) => <RatesForm rates={data} />}</RecordView>
    </Card>
  );
}

/** The rates as read, edited here until saved. */
function RatesForm({ rates }: { rates: GlassRates }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [minText, setMinText] = useState<string | null>(null);
  const [edits, setEdits] = useState<Partial<GlassRates> | null>(null);
  const min = minText === null ? null : readLineNumber(minText);
  const current = { ...rates, ...edits };
  const edited = edits !== null || minText !== null;

  const save = () =>
    run("rates", async () => {
      const body: GlassRates = { ...current, minM2: min?.ok ? (min.value ?? 0) : current.minM2 };
      await saveGlassRates(qc, body);
      toast("تنظیمات ذخیره شد", "success");
      setEdits(null);
      setMinText(null);
    });

  return (
    <>
      <div className="grid gap-3 md:grid-cols-3">
        <Field label="حداقل متراژ هر قطعه">
          <NumberInput
            dir="ltr"
            rule="lineQuantity"
            text={minText ?? toPersianDigits(String(rates.minM2 ?? ""))}
            onTextChange={setMinText}
          />
        </Field>
        <Field label="لبه‌کاری هر متر">
          <MoneyInput value={readServiceRial(current.edgePerM)} onValueChange={(v) => setEdits((e) => ({ ...e, edgePerM: (v ?? 0n).toString() }))} />
        </Field>
        <Field label="سکوریت هر متر مربع">
          <MoneyInput
            value={readServiceRial(current.temperPerM2)}
            onValueChange={(v) => setEdits((e) => ({ ...e, temperPerM2: (v ?? 0n).toString() }))}
          />
        </Field>
      </div>
      <div className="mt-3">
        <ScopeAction disabled={!edited || (min !== null && !min.ok)} loading={busy === "rates"} onClick={() => void save()}>
          ذخیره
        </ScopeAction>
      </div>
    </>
  );
}
