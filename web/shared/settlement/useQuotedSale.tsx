"use client";

import { useCallback, useEffect, useRef, useState, type ReactElement, type ReactNode } from "react";
import { errorText } from "@/frame/api";
import { usePreloadWhenIdle, useToast } from "@/frame/ui";
import type { RialAmount } from "@/framework/value";
import { LazySettleAndPost } from "./LazySettlementDialog";
import type { SettleAndPostProps } from "./SettleAndPost";
import type { SettlementWrite } from "./write";

export interface QuotedSaleOptions<Q> {
  /**
   * The priced inputs, by name: when any of them changes the quote is
   * dropped. Inputs that keep the quote (a customer on some pages) are left out.
   */
  inputs: Readonly<Record<string, unknown>>;
  /** Asks the service for the quote (the request with `mode` "quote", or the page's quote call). */
  quote: () => Promise<Q>;
  /** What the settlement takes: the quote's total, or its minimum for a deposit. */
  amount: (quote: Q) => RialAmount | string;
  /** Whether part of the amount may stay on credit (a sale: yes; a deposit: no). */
  allowCredit: boolean;
  /**
   * The sale's write, from the quote it settles, as the resource's named
   * function builds it; the body gets `mode` "sale" unless `mode` is false.
   */
  sale: (quote: Q) => SettlementWrite;
  /** Whether the sale body carries `mode` "sale" (default true). */
  mode?: boolean;
  title: ReactNode | ((quote: Q) => ReactNode);
  success: string | ((answer: unknown) => string);
  /** Closes the settlement after a failure (the key is kept for the same settlement sent again). */
  closeOnFailure?: boolean;
  /** Drops the quote when the settlement is closed without a sale, so the next press quotes anew. */
  dropOnClose?: boolean;
  /** After a sale, once the dialog closed; the quote is dropped before (unless `keepAfterSale`). */
  onSold?: (answer: unknown) => void;
  /** Keeps the quote on screen after its sale (a plan the shop still works from); the next sale has a key of its own. */
  keepAfterSale?: boolean;
}

export interface QuotedSale<Q> {
  /** The quote on screen, or null. */
  quote: Q | null;
  /** True while the quote is asked for. */
  quoting: boolean;
  /** Asks for a new quote (a failure is shown as a notice and leaves the page as it was); the quote or null. */
  ask(): Promise<Q | null>;
  /** Drops the quote (a row edited or removed). */
  drop(): void;
  /** Opens the settlement of the quote on screen. */
  settle(): void;
  /** Whether the settlement is open. */
  settling: boolean;
  /** The settlement dialog, to render in the page. */
  dialog: ReactElement | null;
}

function fingerprint(inputs: Readonly<Record<string, unknown>>): string {
  return JSON.stringify(inputs, (_k, v: unknown) => (typeof v === "bigint" ? v.toString() + "n" : v));
}

/**
 * A priced job of a line page: the service quotes it, the quote is held and
 * dropped when one of the named inputs changes, and the sale settles the
 * quoted amount (total or minimum) with the page's credit flag under its
 * member, re-posting the request with `mode` "sale". The settlement carries
 * one key per sale, kept across failures (also when it closes on failure)
 * and new after a success or for another job.
 */
export function useQuotedSale<Q>(options: QuotedSaleOptions<Q>): QuotedSale<Q> {
  const toast = useToast();
  // The settlement's code comes once the page is idle, or when first opened.
  usePreloadWhenIdle(LazySettleAndPost);
  const [quote, setQuote] = useState<Q | null>(null);
  const [quoting, setQuoting] = useState(false);
  const [settling, setSettling] = useState(false);
  const asking = useRef(false);
  // Every drop counts: a quote asked before one is not shown.
  const drops = useRef(0);
  const latest = useRef(options);
  latest.current = options;

  const print = fingerprint(options.inputs);
  const seen = useRef(print);
  useEffect(() => {
    if (seen.current === print) return;
    seen.current = print;
    drops.current++;
    setQuote(null);
    setSettling(false);
  }, [print]);

  const ask = useCallback(async (): Promise<Q | null> => {
    if (asking.current) return null;
    asking.current = true;
    setQuoting(true);
    const asked = fingerprint(latest.current.inputs);
    const dropped = drops.current;
    try {
      const answer = await latest.current.quote();
      // An input changed, or a row was edited, while the quote was on its way: it prices something else.
      if (fingerprint(latest.current.inputs) !== asked || drops.current !== dropped) return null;
      setQuote(answer);
      return answer;
    } catch (error) {
      toast(errorText(error), "error");
      return null;
    } finally {
      asking.current = false;
      setQuoting(false);
    }
  }, [toast]);

  const drop = useCallback(() => {
    drops.current++;
    setQuote(null);
    setSettling(false);
  }, []);

  const settle = useCallback(() => setSettling(true), []);

  // The settlement stays mounted with the last quote, so the key of a failed
  // sale is still held when the same job is quoted and settled again.
  const last = useRef<Q | null>(null);
  if (quote !== null) last.current = quote;
  const shown = last.current;

  let dialog: ReactElement | null = null;
  if (shown !== null) {
    const o = options;
    const write = o.sale(shown);
    const amount = o.amount(shown);
    const props: SettleAndPostProps = {
      open: settling && quote !== null,
      onClose: () => {
        setSettling(false);
        if (latest.current.dropOnClose) setQuote(null);
      },
      total: typeof amount === "bigint" ? amount : BigInt(amount),
      allowCredit: o.allowCredit,
      title: typeof o.title === "function" ? (o.title as (q: Q) => ReactNode)(shown) : o.title,
      write: o.mode === false ? write : { ...write, body: { ...write.body, mode: "sale" } },
      success: o.success,
      closeOnFailure: o.closeOnFailure,
      onDone: (answer) => {
        if (!latest.current.keepAfterSale) setQuote(null);
        setSettling(false);
        latest.current.onSold?.(answer);
      },
    };
    dialog = <LazySettleAndPost {...props} />;
  }

  return { quote, quoting, ask, drop, settle, settling, dialog };
}
