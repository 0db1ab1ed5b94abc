"use client";

import { useCallback, useEffect, useRef, useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { numberToWords } from "@/framework/value";
import type { Promotion } from "@/framework/promotions";
import { EDITION } from "@/frame/menu";
import { suspendFrameKey } from "@/frame/shell";
import { RefusalScope, useHotkey, useRefusalScope, usePreloadWhenIdle, whenIdle } from "@/frame/ui";
import { getOfflineStore } from "@/devices-pos/offline";
import { SettlementDialog } from "@/shared/settlement";
import { useManagerApproval } from "@/shared/approval";
import { PersonForm } from "@/shared/people-forms";
import { warmCart, type PosCustomer, type PosTax } from "./cart";
import { posShiftQuery } from "./queries";
import { CartCard, warmCartTable } from "./CartCard";
import { CustomerCard } from "./CustomerCard";
import { PaymentCard } from "./PaymentCard";
import { SearchCard } from "./SearchCard";
import { TilesCard } from "./TilesCard";
import { useCart, usePosPricing } from "./useCart";
import { loadReceipt, useQuickSale } from "./useQuickSale";

export const CLEAR_CART_QUESTION = "سبد خالی شود؟";

/** The receipt's code, fetched once the page is idle so the first sale does not wait for it. */
const RECEIPT = { preload: loadReceipt };

/**
 * Starts the business's offline engine: it pulls the master data for offline use.
 * The barcode box takes the focus on arrival only when nothing else holds it: a
 * search or help dialog opened while the page was loading keeps its own input.
 */
function useOfflineStart(focusBarcode: () => void) {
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
}

/**
 * What the first scan would run for the first time (the cart's arithmetic with
 * these promotions and tax, the payable in words, a cart row) is run once while the page is idle.
 */
function useCartWarmup(tax: PosTax, promotions: readonly Promotion[]) {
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
}

/** The counter sale: scan or search items into a cart, settle, post, print. */
export function PosPage() {
  const approval = useManagerApproval();
  const barcodeRef = useRef<HTMLInputElement | null>(null);
  const [settleOpen, setSettleOpen] = useState(false);
  const [personFormOpen, setPersonFormOpen] = useState(false);

  const focusBarcode = useCallback(() => barcodeRef.current?.focus(), []);
  useOfflineStart(focusBarcode);

  // What a sale or F4 opens is fetched once the page is idle, so it is ready when asked for.
  usePreloadWhenIdle(RECEIPT, PersonForm);

  const shift = useQuery(posShiftQuery());
  const pricing = usePosPricing();
  useCartWarmup(pricing.tax, pricing.promotions);
  const cart = useCart(pricing);

  const sale = useQuickSale({
    cart,
    approval,
    onSold: () => {
      setSettleOpen(false);
      focusBarcode();
    },
  });

  const openSettlement = () => {
    if (!cart.canPay) return;
    setSettleOpen(true);
  };

  // An emptied cart ends the sale: the next one is new even if it reads the same.
  const cartEmpty = cart.lines.length === 0;
  const resetSale = sale.reset;
  useEffect(() => {
    if (cartEmpty) resetSale();
  }, [cartEmpty, resetSale]);

  // A quantity, price or discount the sale cannot read keeps it from being paid: the whole till is one form.
  const refusals = useRefusalScope();
  useHotkey("F9", refusals.guard(openSettlement), !settleOpen);
  // F4 is the new customer here, not the frame's persons page.
  useEffect(() => suspendFrameKey("F4"), []);
  useHotkey("F4", () => setPersonFormOpen(true), !settleOpen);
  useHotkey(
    "Escape",
    () => {
      if (window.confirm(CLEAR_CART_QUESTION)) cart.clearLines();
    },
    !cartEmpty && !settleOpen && !personFormOpen && approval.dialog == null,
  );

  return (
    <RefusalScope scope={refusals}>
      <div className="grid gap-4 lg:h-[calc(100vh-7rem)] lg:grid-cols-[minmax(0,1fr)_22rem]">
        {/* The till gives its room to the sale; its title is for screen readers and the page's outline. */}
        <h1 className="sr-only">صفحه فروش</h1>
        <div className="flex min-h-0 flex-col gap-4">
          <div data-tour="pos-search">
            <SearchCard barcodeRef={barcodeRef} onAdd={cart.add} focusBarcode={focusBarcode} />
          </div>

          {EDITION.posLayout === "tiles" && <TilesCard onPick={(item) => cart.add(item)} />}

          <div data-tour="pos-cart" className="min-h-0 flex-1 overflow-y-auto">
            <CartCard cart={cart} />
          </div>
        </div>

        <div className="flex flex-col gap-4">
          <div data-tour="pos-customer">
            <CustomerCard
              shift={shift.data}
              customer={cart.customer}
              onCustomer={cart.setCustomer}
              onNewCustomer={() => setPersonFormOpen(true)}
            />
          </div>

          <PaymentCard pricing={pricing} cart={cart} onPay={openSettlement} lastInvoice={sale.lastInvoice} sale={refusals} />
        </div>

        <SettlementDialog
          open={settleOpen}
          title="دریافت وجه"
          // Closed, it draws nothing: it is given the total when it opens, so a scan does not make it work over each new total.
          total={settleOpen ? cart.payable : 0n}
          allowCredit={cart.customer !== null}
          busy={sale.busy}
          onClose={() => setSettleOpen(false)}
          onConfirm={(payments, plan) => void sale.submit(payments, plan)}
        />
        {personFormOpen && (
          <PersonForm
            person={null}
            onClose={() => setPersonFormOpen(false)}
            onSaved={(person: unknown) => cart.setCustomer(person as PosCustomer)}
          />
        )}
        {approval.dialog}
      </div>
    </RefusalScope>
  );
}
