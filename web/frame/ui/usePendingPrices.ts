"use client";

import { useCallback, useMemo, useState } from "react";
import type { RialAmount } from "@/framework/value";

export interface PendingPricesOptions<R> {
  /** The row's id, the key the typed price is held under. */
  id: (row: R) => string;
  /** The row's current price as loaded. */
  current: (row: R) => RialAmount | null | undefined;
  /** Whether a price of 0 or less counts as a change (default false: only prices above 0). */
  allowZero?: boolean;
}

export interface PendingPrices<R> {
  /** The price typed for a row, or null when its box is empty. */
  price(id: string): RialAmount | null;
  setPrice(id: string, value: RialAmount | null): void;
  /** The changed rows in table order, with their new price. */
  pending: Array<{ row: R; price: RialAmount }>;
  /** How many rows are changed. */
  count: number;
  /** Empties every box. */
  clear(): void;
  /**
   * After a write: empties the boxes that hold what was sent (`sent`, by id)
   * or no change; a change typed since, or never sent, stays.
   */
  dropSent(sent?: ReadonlyArray<{ id: string; price: RialAmount }>): void;
}

/**
 * The new prices of a price board, held per row id until they are sent: a
 * row is changed when its box is not empty, its price is above 0 (unless
 * `allowZero`) and differs from the row's current price. The typed prices
 * live apart from the loaded rows, so a background refetch of the board never
 * wipes what was typed; only `clear` does, or `dropSent` for what a write
 * took away (never a price typed while it was on its way).
 */
export function usePendingPrices<R>(rows: readonly R[] | undefined, options: PendingPricesOptions<R>): PendingPrices<R> {
  const [typed, setTyped] = useState<ReadonlyMap<string, RialAmount>>(() => new Map());
  const { id, current, allowZero = false } = options;

  const setPrice = useCallback((key: string, value: RialAmount | null) => {
    setTyped((old) => {
      const next = new Map(old);
      if (value === null) next.delete(key);
      else next.set(key, value);
      return next;
    });
  }, []);

  const price = useCallback((key: string) => typed.get(key) ?? null, [typed]);
  const clear = useCallback(() => setTyped(new Map()), []);

  const changes = useCallback(
    (row: R, value: RialAmount) => {
      if (!allowZero && value <= 0n) return false;
      const now = current(row);
      return !(now !== null && now !== undefined && BigInt(now) === value);
    },
    [current, allowZero],
  );

  const pending = useMemo(() => {
    const out: Array<{ row: R; price: RialAmount }> = [];
    for (const row of rows ?? []) {
      const value = typed.get(id(row));
      if (value !== undefined && changes(row, value)) out.push({ row, price: value });
    }
    return out;
  }, [rows, typed, id, changes]);

  const dropSent = useCallback(
    (sent: ReadonlyArray<{ id: string; price: RialAmount }> = []) => {
      const rowOf = new Map((rows ?? []).map((r) => [id(r), r]));
      const sentOf = new Map(sent.map((s) => [s.id, s.price]));
      setTyped((old) => {
        const next = new Map<string, RialAmount>();
        for (const [key, value] of old) {
          const row = rowOf.get(key);
          if (row !== undefined && changes(row, value) && sentOf.get(key) !== value) next.set(key, value);
        }
        return next;
      });
    },
    [rows, id, changes],
  );

  return { price, setPrice, pending, count: pending.length, clear, dropSent };
}
