"use client";

import { useCallback, useMemo, useRef, useState } from "react";

export interface RowEditorOptions<R> {
  /** A new, empty row ("ردیف" / "قطعه" and the first row). */
  empty: () => R;
  /** Whether a row is complete enough to be sent. */
  isValid: (row: R) => boolean;
  /** The rows to start with (default: one empty row). */
  initial?: () => R[];
  /**
   * Called on every edit that changes what would be sent: a field of a row
   * changed or a row removed. Adding an empty row does not call it, so a page
   * drops its quote here and keeps it when the user only adds a row.
   */
  onChange?: () => void;
  /** Whether the last row may be removed too, and the rows may start empty (default false: at least one row). */
  allowEmpty?: boolean;
}

export interface RowEditor<R> {
  /** The rows in table order. */
  rows: readonly R[];
  /** A stable React key per row, in the same order. */
  keys: readonly number[];
  /** The rows that are valid, in table order: what is sent. */
  valid: R[];
  /** Appends an empty row. */
  add(): void;
  /** Replaces members of the row at `index`. */
  update(index: number, patch: Partial<R>): void;
  /** Removes the row at `index`; the last row is never removed unless `allowEmpty`. */
  remove(index: number): void;
  /** Whether a trash button is enabled (at least two rows, or one with `allowEmpty`). */
  canRemove: boolean;
  /** Back to the initial rows (one empty row), e.g. after a sale. */
  reset(): void;
  /** Puts `rows` in place of all rows (one empty row when none), e.g. from a chosen template; counts as an edit. */
  replace(rows: readonly R[]): void;
}

/**
 * The line rows of a line page's form: at least one row, the last row's trash
 * disabled, the valid rows filtered in table order, and `onChange` on every
 * edit that drops a quote (a field or a removal, not an added empty row).
 */
export function useRowEditor<R>(options: RowEditorOptions<R>): RowEditor<R> {
  const latest = useRef(options);
  latest.current = options;
  const nextKey = useRef(0);
  const firstRows = () => {
    const o = latest.current;
    const first = o.initial?.() ?? [o.empty()];
    return first.length > 0 || o.allowEmpty ? first : [o.empty()];
  };
  const start = () => {
    const rows = firstRows();
    return { rows, keys: rows.map(() => nextKey.current++) };
  };
  const [state, setState] = useState(start);
  const current = useRef(state);
  current.current = state;

  const add = useCallback(() => {
    setState((s) => ({ rows: [...s.rows, latest.current.empty()], keys: [...s.keys, nextKey.current++] }));
  }, []);

  const update = useCallback((index: number, patch: Partial<R>) => {
    setState((s) => ({ ...s, rows: s.rows.map((row, i) => (i === index ? { ...row, ...patch } : row)) }));
    latest.current.onChange?.();
  }, []);

  const remove = useCallback((index: number) => {
    const count = current.current.rows.length;
    const least = latest.current.allowEmpty ? 0 : 1;
    if (count <= least || index < 0 || index >= count) return;
    setState((s) => ({ rows: s.rows.filter((_, i) => i !== index), keys: s.keys.filter((_, i) => i !== index) }));
    latest.current.onChange?.();
  }, []);

  const reset = useCallback(() => {
    setState(() => {
      const rows = firstRows();
      return { rows, keys: rows.map(() => nextKey.current++) };
    });
  }, []);

  const replace = useCallback((rows: readonly R[]) => {
    const next = rows.length > 0 ? [...rows] : [latest.current.empty()];
    setState({ rows: next, keys: next.map(() => nextKey.current++) });
    latest.current.onChange?.();
  }, []);

  const { isValid } = options;
  const valid = useMemo(() => state.rows.filter((r) => isValid(r)), [state.rows, isValid]);

  return { rows: state.rows, keys: state.keys, valid, add, update, remove, canRemove: state.rows.length > (options.allowEmpty ? 0 : 1), reset, replace };
}
