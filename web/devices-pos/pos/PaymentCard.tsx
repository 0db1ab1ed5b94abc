"use client";

import Link from "next/link";
import { numberToWords, PARTS_SEPARATOR, toPersianDigits } from "@/framework/value";
import { Card, Money, MoneyInput, QueryError, QueryLoading, ScopeAction, type Refusals } from "@/frame/ui";
import type { QuickSaleInvoice } from "./schemas";
import type { Cart, PosPricing } from "./useCart";

/**
 * The sale's figures (items, invoice discount, promotions, tax, the payable
 * in figures and words), the pay button (F9) and the last invoice's receipt.
 */
export function PaymentCard({
  pricing: { vatEnabled, rates, activePromotions },
  cart: { lines, totals, ok, payable, canPay, invoiceDiscount, setInvoiceDiscount, setDiscountRefused },
  onPay,
  lastInvoice,
  sale,
}: {
  pricing: Pick<PosPricing, "vatEnabled" | "rates" | "activePromotions">;
  cart: Pick<Cart, "lines" | "totals" | "ok" | "payable" | "canPay" | "invoiceDiscount" | "setInvoiceDiscount" | "setDiscountRefused">;
  onPay: () => void;
  lastInvoice: QuickSaleInvoice | null;
  /** The refusals of the whole sale: the pay button sends the cart's boxes too. */
  sale?: Refusals;
}) {
  const promo = ok?.promotions ?? null;
  const promoTotal = promo?.total ?? 0n;
  const taxTotal = ok?.totals.taxTotal ?? 0n;
  return (
    <Card>
      {/* A cart priced without the tax rate or the promotions it should have says why, with a retry. */}
      <QueryLoading queries={vatEnabled ? [rates, activePromotions] : [activePromotions]} />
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
              onRefusedChange={setDiscountRefused}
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
      <ScopeAction size="lg" className="mt-3 w-full" shortcut="F9" data-tour="pos-pay" disabled={!canPay} sends={sale} onClick={onPay}>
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
  );
}
