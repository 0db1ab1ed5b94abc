import { useCallback, useMemo, useState } from "react";
import { useQuery } from "@tanstack/react-query";
import type { Promotion } from "@/framework/promotions";
import { useSession } from "@/frame/session";
import { useActivePromotions } from "@/shared/promotions/useActivePromotions";
import { addToCart, cartTotals, isSerialTracked, type PosCartLine, type PosCustomer, type PosItem, type PosTax } from "./cart";
import { posTaxRatesQuery } from "./queries";

const NO_PROMOTIONS: readonly Promotion[] = [];

/** What prices the cart beyond its rows: the tax rate (when the business charges it) and the active promotions. */
export function usePosPricing() {
  const { tenant } = useSession();
  const rates = useQuery({ ...posTaxRatesQuery(), enabled: tenant !== undefined });
  const vatEnabled = tenant?.tenant.settings?.tax?.vatEnabled ?? false;
  const tax: PosTax = useMemo(
    () => ({ enabled: vatEnabled, rate: Number(rates.data?.[0]?.rateBp ?? 0) || 0 }),
    [vatEnabled, rates.data],
  );
  const activePromotions = useActivePromotions();
  const promotions: readonly Promotion[] = activePromotions.data ?? NO_PROMOTIONS;
  return { rates, vatEnabled, tax, activePromotions, promotions };
}

export type PosPricing = ReturnType<typeof usePosPricing>;

/**
 * The cart of the counter sale: its rows, customer and invoice discount, the
 * boxes holding a text they refused, and the totals priced with `pricing`.
 * The row callbacks are stable, so a row is drawn again only when its own line changes.
 */
export function useCart({ tax, promotions }: Pick<PosPricing, "tax" | "promotions">) {
  const [lines, setLines] = useState<PosCartLine[]>([]);
  const [customer, setCustomer] = useState<PosCustomer | null>(null);
  const [invoiceDiscount, setInvoiceDiscount] = useState<bigint | null>(null);
  // Boxes holding a text they refused: the rows' keys, and the invoice discount.
  const [refusedPrices, setRefusedPrices] = useState<ReadonlySet<string>>(() => new Set());
  const [discountRefused, setDiscountRefused] = useState(false);
  const member = Boolean(customer?.mobile);

  const totals = useMemo(
    () => cartTotals({ lines, invoiceDiscount, tax, promotions, member }),
    [lines, invoiceDiscount, tax, promotions, member],
  );
  const ok = totals.state === "ok" ? totals : null;
  const payable = ok?.totals.total ?? 0n;
  const refused = discountRefused || lines.some((l) => refusedPrices.has(l.key));
  const canPay = lines.length > 0 && ok !== null && !refused;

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

  /** Empties the rows only (Escape); the customer and the discount stay. */
  const clearLines = useCallback(() => setLines([]), []);
  /** After a sale: a new, empty cart with no customer or discount. */
  const reset = useCallback(() => {
    setLines([]);
    setInvoiceDiscount(null);
    setCustomer(null);
  }, []);

  return {
    lines,
    customer,
    setCustomer,
    invoiceDiscount,
    setInvoiceDiscount,
    setDiscountRefused,
    totals,
    ok,
    payable,
    canPay,
    reveal,
    add,
    updateLine,
    removeLine,
    notePriceRefused,
    clearLines,
    reset,
  };
}

export type Cart = ReturnType<typeof useCart>;
