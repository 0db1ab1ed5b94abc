"use client";

import { memo, useCallback, useEffect, useMemo, useRef, useState, type KeyboardEvent } from "react";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import Link from "next/link";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { Camera, Minus, Plus, Trash2 } from "lucide-react";
import { PARTS_SEPARATOR, numberToWords, toPersianDigits } from "@/framework/value";
import type { Promotion } from "@/framework/promotions";
import { apiRead, errorText } from "@/frame/api";
import { useSession } from "@/frame/session";
import { EDITION } from "@/frame/menu";
import { suspendFrameKey } from "@/frame/shell";
import {
  Code,
  CodeInput,
  TableHead,
  Td,
  WindowedTable,
  type WindowRowProps,
  type ColumnSpec,
  AsyncCombobox,
  Badge,
  Button,
  ScopeAction,
  Card,
  Field,
  Input,
  Money,
  MoneyInput,
  readMoneyText,
  todayIso,
  useHotkey,
  useRefusals,
  useToast,
  usePreloadWhenIdle,
  whenIdle,
  QueryError,
  ListView,
} from "@/frame/ui";
import { getPlatform } from "@/devices-pos/platform";
import { getOfflineStore, getSyncEngine, isOfflineError, withItemDefaults } from "@/devices-pos/offline";
import {
  SettlementDialog,
  serializePayments,
  useSettlementSubmit,
  type InstallmentPlan,
  type PaymentLine,
} from "@/shared/settlement";
import { useManagerApproval } from "@/shared/approval";
import { useActivePromotions } from "@/shared/promotions/useActivePromotions";
import { formatQty, lookupItems, lookupKeys, lookupPersons, useItemCategories } from "@/shared/lookups";
import { PersonForm } from "@/shared/people-forms";
import {
  addToCart,
  buildSaleRequest,
  cartTotals,
  cleanQtyText,
  isSerialTracked,
  localStockFor,
  stepQty,
  type PosCartLine,
  type PosCustomer,
  type PosItem,
  type PosTax,
  warmCart,
} from "./cart";
import { resolveScan, type ScanSources } from "./scan";
import {
  barcodeAnswerSchema,
  quickSaleAnswerSchema,
  weighedLabelSchema,
  type QuickSaleInvoice,
} from "./schemas";
import { posKeys, posShiftQuery, posTaxRatesQuery, posTilesQuery } from "./queries";

export const CLEAR_CART_QUESTION = "سبد خالی شود؟";

const NO_PROMOTIONS: readonly Promotion[] = [];

/** Prints the sale's receipt when the device is set to; the receipt code comes with the first sale, or once the page is idle. */
const loadReceipt = () => import("@/devices-pos/receipt");
const RECEIPT = { preload: loadReceipt };

/** The offline store of the selected business, or null; it does not wait for the engine's first pull. */
const offlineStore = getOfflineStore;

/** Items from the service; the offline store answers when the service cannot be reached. */
async function searchItems(text: string): Promise<PosItem[]> {
  try {
    return (await lookupItems(text)) as unknown as PosItem[];
  } catch (error) {
    if (!isOfflineError(error)) throw error;
    const store = await offlineStore();
    if (!store) throw error;
    return (await store.searchItems(text)).map((r) => withItemDefaults(r) as unknown as PosItem);
  }
}

async function searchPersons(text: string): Promise<PosCustomer[]> {
  try {
    return (await lookupPersons(text)) as unknown as PosCustomer[];
  } catch (error) {
    if (!isOfflineError(error)) throw error;
    const store = await offlineStore();
    if (!store) throw error;
    return (await store.searchPersons(text)) as unknown as PosCustomer[];
  }
}

/** Whether a money box refuses what it holds; it reports a refused text as null, like an empty one. */
const refusedText = (text: string) => readMoneyText(text, false).error !== null;

/**
 * The unit price box of a row: clearing it gives 0 while the box stays empty;
 * a text it refuses is reported through `onRefused`, so the sale waits for it.
 */
function PriceInput({
  value,
  onChange,
  onRefused,
}: {
  value: bigint;
  onChange: (v: bigint) => void;
  onRefused: (refused: boolean) => void;
}) {
  const [cleared, setCleared] = useState(false);
  return (
    <MoneyInput
      aria-label="فی"
      value={cleared && value === 0n ? null : value}
      onInput={(e) => onRefused(refusedText(e.currentTarget.value))}
      onValueChange={(v) => {
        setCleared(v === null);
        onChange(v ?? 0n);
      }}
    />
  );
}

/** The cart's columns: the item's name takes the room left, the figures fit. */
const CART_COLUMNS: readonly ColumnSpec[] = [
  { title: "ردیف", kind: "number" },
  { title: "کالا", kind: "text" },
  { title: "مقدار", kind: "number" },
  { title: "فی", kind: "amount" },
  { title: "جمع", kind: "amount" },
  { title: "", kind: "actions" },
];

/** The counter sale: scan or search items into a cart, settle, post, print. */
export function PosPage() {
  const { tenant, tenantOffline, archetypes } = useSession();
  const toast = useToast();
  const queryClient = useQueryClient();
  const approval = useManagerApproval();
  const barcodeRef = useRef<HTMLInputElement | null>(null);

  const [lines, setLines] = useState<PosCartLine[]>([]);
  const [customer, setCustomer] = useState<PosCustomer | null>(null);
  const [invoiceDiscount, setInvoiceDiscount] = useState<bigint | null>(null);
  // Boxes holding a text they refused: the rows' keys, and the invoice discount.
  const [refusedPrices, setRefusedPrices] = useState<ReadonlySet<string>>(() => new Set());
  const [discountRefused, setDiscountRefused] = useState(false);
  const [barcode, setBarcode] = useState("");
  const [settleOpen, setSettleOpen] = useState(false);
  const [personFormOpen, setPersonFormOpen] = useState(false);
  const [lastInvoice, setLastInvoice] = useState<QuickSaleInvoice | null>(null);
  const [category, setCategory] = useState<string | null>(null);
  // Remounts the item search so that its box is empty again after a pick.
  const [searchRound, setSearchRound] = useState(0);

  const focusBarcode = useCallback(() => barcodeRef.current?.focus(), []);

  // Start the business's offline engine: it pulls the master data for offline use.
  // The barcode box takes the focus on arrival only when nothing else holds it: a
  // search or help dialog opened while the page was loading keeps its own input.
  useEffect(() => {
    const active = document.activeElement;
    if (!active || active === document.body) focusBarcode();
    // The store is opened ahead, so the first scan does not wait for it; scans read the lookup it keeps
    // on disk, which is read once while the page is idle so the first scan costs what a later one does.
    let cancelWarm = () => {};
    let gone = false;
    void getOfflineStore()
      .then((store) => {
        if (store && !gone) cancelWarm = whenIdle(() => void store.warmLookup().catch(() => undefined));
      })
      .catch(() => null);
    return () => {
      gone = true;
      cancelWarm();
    };
  }, [focusBarcode]);

  // What a sale or F4 opens is fetched once the page is idle, so it is ready when asked for.
  usePreloadWhenIdle(RECEIPT, PersonForm);

  const shift = useQuery(posShiftQuery());
  const rates = useQuery({ ...posTaxRatesQuery(), enabled: tenant !== undefined });
  const vatEnabled = tenant?.tenant.settings?.tax?.vatEnabled ?? false;
  const tax: PosTax = useMemo(
    () => ({ enabled: vatEnabled, rate: Number(rates.data?.[0]?.rateBp ?? 0) || 0 }),
    [vatEnabled, rates.data],
  );

  const activePromotions = useActivePromotions();
  const promotions: readonly Promotion[] = activePromotions.data ?? NO_PROMOTIONS;
  const member = Boolean(customer?.mobile);

  // What the first scan would run for the first time (the cart's arithmetic with
  // these promotions and tax, the payable in words, a cart row) is run once while the page is idle.
  const tableWarmed = useRef(false);
  useEffect(
    () =>
      whenIdle(() => {
        const line = warmCart(tax, promotions);
        numberToWords(1n);
        if (tableWarmed.current) return;
        tableWarmed.current = true;
        warmCartTable(line);
      }),
    [tax, promotions],
  );

  const totals = useMemo(
    () => cartTotals({ lines, invoiceDiscount, tax, promotions, member }),
    [lines, invoiceDiscount, tax, promotions, member],
  );
  const ok = totals.state === "ok" ? totals : null;
  const payable = ok?.totals.total ?? 0n;
  const refused = discountRefused || lines.some((l) => refusedPrices.has(l.key));
  const canPay = lines.length > 0 && ok !== null && !refused;

  // ---- cart -------------------------------------------------------------

  // The row a scan or pick last added to or made, brought into view.
  const [added, setAdded] = useState<{ item: PosItem; unitId: string; fresh: boolean } | null>(null);
  const add = useCallback((item: PosItem, unitId = "", qty?: string) => {
    setLines((list) => addToCart(list, item, unitId, qty));
    // A weighed quantity or a serial-tracked item always makes a new row (see addToCart).
    setAdded({ item, unitId, fresh: qty !== undefined || isSerialTracked(item) });
  }, []);
  const reveal = useMemo(
    () =>
      added && {
        index: added.fresh ? lines.length - 1 : lines.findIndex((l) => l.item.id === added.item.id && l.unitId === added.unitId),
      },
    // Each addition once; the cart changing otherwise moves nothing.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [added],
  );

  // Stable, so the cart's rows are drawn again only when their own line changes.
  const updateLine = useCallback(
    (key: string, change: (line: PosCartLine) => PosCartLine) => setLines((list) => list.map((l) => (l.key === key ? change(l) : l))),
    [],
  );
  const removeLine = useCallback((key: string) => setLines((list) => list.filter((l) => l.key !== key)), []);
  const notePriceRefused = useCallback(
    (key: string, isRefused: boolean) =>
      setRefusedPrices((keys) => {
        if (keys.has(key) === isRefused) return keys;
        const next = new Set(keys);
        if (isRefused) next.add(key);
        else next.delete(key);
        return next;
      }),
    [],
  );

  const sources: ScanSources = useMemo(
    () => ({
      barcode: (code) => apiRead(barcodeAnswerSchema, `/items/barcode/${encodeURIComponent(code)}`),
      offline: offlineStore as ScanSources["offline"],
      complete: (item) => withItemDefaults(item) as unknown as PosItem,
      // Running on the kept context, the service is known to be down: the store answers first.
      storeFirst: tenantOffline,
      weighed: archetypes.includes("B"),
      weighedLabel: (code) => apiRead(weighedLabelSchema, `/x/weighted/scan/${encodeURIComponent(code)}`),
      search: searchItems,
    }),
    [archetypes, tenantOffline],
  );

  const scan = useCallback(
    async (raw: string) => {
      const code = raw.trim();
      if (code === "") return;
      setBarcode("");
      try {
        const outcome = await resolveScan(code, sources);
        if (outcome.kind === "add") add(outcome.item, outcome.unitId, outcome.qty);
        else toast(outcome.message, "error");
      } catch (error) {
        toast(errorText(error), "error");
      }
    },
    [sources, add, toast],
  );

  const onBarcodeKey = (e: KeyboardEvent<HTMLInputElement>) => {
    if (e.key !== "Enter") return;
    e.preventDefault();
    void scan(barcode);
  };

  const platform = useMemo(() => getPlatform(), []);
  const scanWithCamera = async () => {
    try {
      const code = await platform.scanBarcode?.();
      if (code) {
        setBarcode(code);
        await scan(code);
      }
    } catch (error) {
      toast(errorText(error), "error");
    }
  };

  // ---- selling ----------------------------------------------------------

  const resetAfterSale = () => {
    setLines([]);
    setInvoiceDiscount(null);
    setCustomer(null);
    setSettleOpen(false);
    sale.reset();
    focusBarcode();
  };

  // The sale's key is bound to the request: a resend of the same cart, customer,
  // discount and payments keeps it, any change makes a new one (see useMoneySubmission).
  const sale = useSettlementSubmit({
    approval,
    request: (payments: PaymentLine[], plan?: InstallmentPlan) => ({
      path: "/invoices/quick",
      body: {
        ...buildSaleRequest({
          lines,
          customer,
          invoiceDiscount,
          date: todayIso(),
          payments: serializePayments(payments),
          plan,
        }),
      },
    }),
    answer: quickSaleAnswerSchema,
    success: (invoice: QuickSaleInvoice) => "فاکتور " + toPersianDigits(invoice.number) + " ثبت شد",
    onDone: (invoice, [payments]) => {
      const business = {
        name: tenant?.tenant.name ?? "",
        phone: tenant?.tenant.settings?.contact?.phone || undefined,
      };
      const paidInCash = payments.some((p) => p.method === "cash");
      loadReceipt()
        .then((receipt) => receipt.autoPrintReceipt(invoice, business, paidInCash))
        .catch((error: unknown) => toast("چاپ رسید: " + errorText(error), "error"));
      setLastInvoice(invoice);
      resetAfterSale();
      void queryClient.invalidateQueries({ queryKey: lookupKeys.items });
      void queryClient.invalidateQueries({ queryKey: posKeys.allTiles });
    },
    // A sale the service could not be reached for goes to the device's queue; an
    // instalment plan cannot. The queued payload is the request as it was sent, with
    // its key: the service may have booked it already and must know it again.
    recover: async (error, sent, [, plan]) => {
      if (!isOfflineError(error) || plan) return false;
      try {
        const engine = await getSyncEngine();
        if (!engine) return false;
        const op = await engine.enqueue("sale", sent.body, { localStock: localStockFor(lines) });
        toast(`اتصال قطع است؛ فروش با شماره موقت ${op.localNumber} در دستگاه ذخیره شد`, "success");
        resetAfterSale();
      } catch (queueError) {
        toast(errorText(queueError), "error");
      }
      return true;
    },
  });

  // ---- keys -------------------------------------------------------------

  const openSettlement = () => {
    if (!canPay) return;
    setSettleOpen(true);
  };

  // An emptied cart ends the sale: the next one is new even if it reads the same.
  const cartEmpty = lines.length === 0;
  const resetSale = sale.reset;
  useEffect(() => {
    if (cartEmpty) resetSale();
  }, [cartEmpty, resetSale]);

  // A quantity or price the cart cannot read keeps the sale from being paid.
  const refusals = useRefusals();
  useHotkey("F9", refusals.guard(openSettlement), !settleOpen);
  // F4 is the new customer here, not the frame's persons page.
  useEffect(() => suspendFrameKey("F4"), []);
  useHotkey("F4", () => setPersonFormOpen(true), !settleOpen);
  useHotkey(
    "Escape",
    () => {
      if (window.confirm(CLEAR_CART_QUESTION)) setLines([]);
    },
    lines.length > 0 && !settleOpen && !personFormOpen && approval.dialog == null,
  );

  // ---- screen -----------------------------------------------------------

  const promo = ok?.promotions ?? null;
  const promoTotal = promo?.total ?? 0n;
  const taxTotal = ok?.totals.taxTotal ?? 0n;
  const shiftNumber = shift.data?.number;

  return (
    <div className="grid gap-4 lg:h-[calc(100vh-7rem)] lg:grid-cols-[minmax(0,1fr)_22rem]">
      <div className="flex min-h-0 flex-col gap-4">
        <div data-tour="pos-search">
          <Card>
            <div className="grid gap-3 sm:grid-cols-2">
              <Field label="بارکد">
                <div className="flex gap-2">
                  <CodeInput
                    ref={barcodeRef}
                    placeholder="اسکن بارکد و Enter"
                    value={barcode}
                    onChange={(e) => setBarcode(e.target.value)}
                    onKeyDown={onBarcodeKey}
                  />
                  {platform.scanBarcode && (
                    <Button variant="outline" onClick={() => void scanWithCamera()}>
                      <Camera className="h-4 w-4" />
                      اسکن با دوربین
                    </Button>
                  )}
                </div>
              </Field>
              <Field label="جستجوی کالا">
                <AsyncCombobox<PosItem>
                  key={searchRound}
                  aria-label="جستجوی کالا"
                  placeholder="جستجوی کالا (نام/کد)"
                  fetcher={searchItems}
                  value={null}
                  onChange={(item) => {
                    if (!item) return;
                    add(item);
                    setSearchRound((n) => n + 1);
                    focusBarcode();
                  }}
                  getKey={(item) => item.id}
                  getLabel={(item) => item.name}
                  getHint={(item) => (item.trackInventory ? "موجودی " + formatQty(item.stockQty ?? null) : null)}
                />
              </Field>
            </div>
          </Card>
        </div>

        {EDITION.posLayout === "tiles" && <TilesCard category={category} onCategory={setCategory} onPick={(item) => add(item)} />}

        <div data-tour="pos-cart" className="min-h-0 flex-1 overflow-y-auto">
          <Card>
            {lines.length === 0 && (
              <div className="py-10 text-center">
                <p className="font-bold">سبد خالی است</p>
                <p className="mt-1 text-sm text-gray-500 dark:text-gray-400">بارکد را اسکن کنید یا کالا را جستجو کنید</p>
              </div>
            )}
            {/*
              While the cart is empty its table is there, laid out but unseen and
              taking no room, so the first scan adds a row to it as every later
              one does rather than drawing and measuring the table then.
            */}
            <div aria-hidden={lines.length === 0 || undefined} className={lines.length === 0 ? "invisible h-0 overflow-hidden" : undefined}>
              {/* Only the rows in view are drawn, so a scan into a long cart costs what it does into a short one. */}
              <WindowedTable
                className="border-0"
                rows={lines}
                rowKey={cartKey}
                head={<TableHead columns={CART_COLUMNS} />}
                estimateRowHeight={CART_ROW_HEIGHT}
                reveal={reveal}
                renderRow={(line, i, rowProps) => {
                  const at = ok ? ok.index[i] : -1;
                  const lp = promo && at >= 0 ? promo.lines[at] : null;
                  return (
                    <CartRow
                      line={line}
                      index={i}
                      rowProps={rowProps}
                      total={ok && at >= 0 ? ok.totals.lines[at].total : 0n}
                      promoLabel={lp && lp.discount > 0n ? lp.label : null}
                      promoDiscount={lp && lp.discount > 0n ? lp.discount : 0n}
                      onUpdate={updateLine}
                      onRemove={removeLine}
                      onRefused={notePriceRefused}
                    />
                  );
                }}
              />
            </div>
          </Card>
        </div>
      </div>

      <div className="flex flex-col gap-4">
        <div data-tour="pos-customer">
          <Card
            title="مشتری"
            actions={
              shift.data !== undefined &&
              (shiftNumber !== undefined && shift.data !== null ? (
                <Badge tone="green">{"شیفت " + toPersianDigits(shiftNumber)}</Badge>
              ) : (
                <Badge>بدون شیفت</Badge>
              ))
            }
          >
            <Field label="مشتری">
              <AsyncCombobox<PosCustomer>
                aria-label="مشتری"
                placeholder="مشتری متفرقه"
                fetcher={searchPersons}
                value={customer}
                onChange={setCustomer}
                getKey={(p) => p.id}
                getLabel={(p) => p.displayName}
                getHint={(p) => p.mobile ?? null}
                hintKind="phone"
              />
            </Field>
            <Button variant="outline" className="mt-3 w-full" onClick={() => setPersonFormOpen(true)}>
              مشتری جدید (<Code kind="key">F4</Code>)
            </Button>
          </Card>
        </div>

        <Card>
          {/* A cart priced without the tax rate or the promotions it should have says why, with a retry. */}
          {vatEnabled && rates.data === undefined && <QueryError query={rates} />}
          {activePromotions.data === undefined && <QueryError query={activePromotions} />}
          <dl className="flex flex-col gap-2 text-sm">
            <div className="flex justify-between">
              <dt>جمع اقلام</dt>
              <dd>
                <Money value={ok?.totals.subtotal ?? 0n} />
              </dd>
            </div>
            <div className="flex items-center justify-between gap-3">
              <dt>تخفیف</dt>
              <dd className="w-40">
                {/* An empty box is no discount; a text it refuses holds the sale back. */}
                <MoneyInput
                  aria-label="تخفیف فاکتور"
                  value={invoiceDiscount}
                  onInput={(e) => setDiscountRefused(refusedText(e.currentTarget.value))}
                  onValueChange={setInvoiceDiscount}
                />
              </dd>
            </div>
            {promoTotal > 0n && (
              <div className="flex justify-between text-green-700 dark:text-green-400">
                <dt>{"تخفیف جشنواره" + (promo?.basket ? " (" + promo.basket.label + ")" : "")}</dt>
                <dd>
                  <Money value={promoTotal} />
                </dd>
              </div>
            )}
            {taxTotal > 0n && (
              <div className="flex justify-between">
                <dt>مالیات</dt>
                <dd>
                  <Money value={taxTotal} />
                </dd>
              </div>
            )}
          </dl>
          <div className="mt-3 rounded-lg bg-gray-100 p-3 dark:bg-gray-800">
            <p className="text-sm">قابل پرداخت</p>
            <p className="text-2xl font-bold" data-testid="pos-payable">
              <Money value={payable} />
            </p>
            {payable > 0n && <p className="mt-1 text-xs text-gray-500 dark:text-gray-400">{numberToWords(payable) + " ریال"}</p>}
          </div>
          {totals.state === "error" && lines.length > 0 && (
            <p role="alert" className="mt-2 text-sm text-red-600 dark:text-red-400">
              {totals.message}
            </p>
          )}
          <ScopeAction
            size="lg"
            className="mt-3 w-full"
            shortcut="F9"
            data-tour="pos-pay"
            disabled={!canPay}
            onClick={openSettlement}
          >
            پرداخت
          </ScopeAction>
          {lastInvoice && (
            <div className="mt-3 rounded-lg border border-gray-200 p-3 text-sm dark:border-gray-700">
              <p>
                {"آخرین فاکتور: " + toPersianDigits(lastInvoice.number) + PARTS_SEPARATOR}
                <Money value={lastInvoice.total} />
              </p>
              <div className="mt-2 flex gap-4">
                <a
                  className="text-[var(--kelvaro-primary-text)] underline"
                  href={`/print/invoice?id=${encodeURIComponent(lastInvoice.id)}&size=80`}
                  target="_blank"
                  rel="noopener noreferrer"
                >
                  چاپ رسید
                </a>
                <Link className="text-[var(--kelvaro-primary-text)] underline" href={`/invoice?id=${encodeURIComponent(lastInvoice.id)}`}>
                  مشاهده
                </Link>
              </div>
            </div>
          )}
        </Card>
      </div>

      <SettlementDialog
        open={settleOpen}
        title="دریافت وجه"
        // Closed, it draws nothing: it is given the total when it opens, so a scan does not make it work over each new total.
        total={settleOpen ? payable : 0n}
        allowCredit={customer !== null}
        busy={sale.busy}
        onClose={() => setSettleOpen(false)}
        onConfirm={(payments, plan) => void sale.submit(payments, plan)}
      />
      {personFormOpen && (
        <PersonForm
          person={null}
          onClose={() => setPersonFormOpen(false)}
          onSaved={(person: unknown) => setCustomer(person as PosCustomer)}
        />
      )}
      {approval.dialog}
    </div>
  );
}

/** The tiles layout: category buttons and a grid of item tiles. */
function TilesCard({
  category,
  onCategory,
  onPick,
}: {
  category: string | null;
  onCategory: (id: string | null) => void;
  onPick: (item: PosItem) => void;
}) {
  const categories = useItemCategories();
  const tiles = useQuery(posTilesQuery(category));
  const list = (categories.data ?? []) as { id: string; name: string }[];
  return (
    <Card>
      <div className="mb-3 flex flex-wrap gap-2">
        <Button size="sm" variant={category === null ? "primary" : "outline"} onClick={() => onCategory(null)}>
          همه
        </Button>
        {list.map((c) => (
          <Button key={c.id} size="sm" variant={category === c.id ? "primary" : "outline"} onClick={() => onCategory(c.id)}>
            {c.name}
          </Button>
        ))}
      </div>
      <QueryError query={categories} />
      <ListView query={tiles} items={tiles.data} empty={{ title: "کالایی در این گروه نیست" }}>
        {(items) => (
          <div className="grid grid-cols-2 gap-2 sm:grid-cols-4">
            {items.map((item) => (
              <button
                key={item.id}
                type="button"
                onClick={() => onPick(item)}
                className="rounded-lg border border-gray-200 p-2 text-right text-sm hover:bg-gray-50 dark:border-gray-700"
              >
                <span className="block font-medium">{item.name}</span>
                <Money value={String(item.salePrice ?? "0")} />
              </button>
            ))}
          </div>
        )}
      </ListView>
    </Card>
  );
}


const cartKey = (line: PosCartLine) => line.key;

const ignore = () => {};
const WARM_REVEAL = { index: 0 };

/**
 * Draws the cart's table with one row of a made-up line into an unseen box,
 * lays it out, brings the row into view as a scan does, and takes it all away
 * in the same task: the table's and the row's code, styles and layout run for
 * the first time while the page is idle, not on the first scan. Nothing of it
 * is ever painted or read out.
 */
function warmCartTable(line: PosCartLine): void {
  const box = document.createElement("div");
  box.setAttribute("aria-hidden", "true");
  box.inert = true;
  box.style.cssText = "position:fixed;top:0;left:-10000px;width:960px;visibility:hidden;pointer-events:none";
  document.body.appendChild(box);
  const root = createRoot(box);
  try {
    flushSync(() =>
      root.render(
        <WindowedTable
          rows={[line]}
          rowKey={cartKey}
          head={<TableHead columns={CART_COLUMNS} />}
          estimateRowHeight={CART_ROW_HEIGHT}
          reveal={WARM_REVEAL}
          renderRow={(warm, i, rowProps) => (
            <CartRow
              line={warm}
              index={i}
              rowProps={rowProps}
              total={warm.unitPrice}
              promoLabel={null}
              promoDiscount={0n}
              onUpdate={ignore}
              onRemove={ignore}
              onRefused={ignore}
            />
          )}
        />,
      ),
    );
  } catch {
    // Only a head start: a table that cannot be drawn out here is drawn on the first scan as before.
  } finally {
    root.unmount();
    box.remove();
  }
}

/**
 * A cart row's height: the quantity steps and the price box set it (60.5 px
 * as the browser lays it out). A row within a pixel of it is not measured
 * into the list again, so a scan draws its row once.
 */
const CART_ROW_HEIGHT = 61;

interface CartRowProps {
  line: PosCartLine;
  index: number;
  /** What the windowed table needs on the row. */
  rowProps: WindowRowProps;
  /** The row's total as the cart's totals give it. */
  total: bigint;
  /** The promotion that lowers this row, or null. */
  promoLabel: string | null;
  promoDiscount: bigint;
  onUpdate: (key: string, change: (line: PosCartLine) => PosCartLine) => void;
  onRemove: (key: string) => void;
  onRefused: (key: string, refused: boolean) => void;
}

/**
 * One row of the cart. Drawn again only when its own line or figures change,
 * so a scan into a long cart draws the new row, not every row before it.
 */
const CartRow = memo(function CartRow({ line, index: i, rowProps, total, promoLabel, promoDiscount, onUpdate, onRemove, onRefused }: CartRowProps) {
  return (
    <tr data-testid="pos-row" {...rowProps}>
      <Td kind="number" className="text-center text-gray-500 dark:text-gray-400">{toPersianDigits(i + 1)}</Td>
      <Td kind="text">
        <p className="font-medium">{line.item.name}</p>
        {promoLabel !== null && (
          <p className="text-xs text-green-700 dark:text-green-400">
            {promoLabel}: <Money value={promoDiscount} /> تخفیف
          </p>
        )}
        {isSerialTracked(line.item) && (
          <Field label="سریال" className="mt-1">
            <CodeInput
              placeholder="سریال/IMEI"
              value={line.serials}
              onChange={(e) => onUpdate(line.key, (l) => ({ ...l, serials: e.target.value }))}
            />
          </Field>
        )}
      </Td>
      <Td kind="number">
        <div className="flex items-center gap-1">
          <Button
            variant="outline"
            size="sm"
            aria-label="کم"
            onClick={() => onUpdate(line.key, (l) => ({ ...l, qty: stepQty(l.qty, -1) }))}
          >
            <Minus className="h-4 w-4" />
          </Button>
          <Input
            aria-label="مقدار"
            dir="ltr"
            inputMode="decimal"
            className="w-16 px-1 text-center"
            value={line.qty}
            onChange={(e) => onUpdate(line.key, (l) => ({ ...l, qty: cleanQtyText(e.target.value) }))}
          />
          <Button
            variant="outline"
            size="sm"
            aria-label="زیاد"
            onClick={() => onUpdate(line.key, (l) => ({ ...l, qty: stepQty(l.qty, 1) }))}
          >
            <Plus className="h-4 w-4" />
          </Button>
        </div>
      </Td>
      <Td kind="amount">
        <div className="w-28">
          <PriceInput
            value={line.unitPrice}
            onChange={(v) => onUpdate(line.key, (l) => ({ ...l, unitPrice: v }))}
            onRefused={(isRefused) => onRefused(line.key, isRefused)}
          />
        </div>
      </Td>
      <Td kind="amount" className="text-left font-bold" data-testid="pos-row-total">
        <Money value={total} />
      </Td>
      <Td kind="actions">
        <Button variant="ghost" size="sm" aria-label="حذف" onClick={() => onRemove(line.key)}>
          <Trash2 className="h-4 w-4" />
        </Button>
      </Td>
    </tr>
  );
});
