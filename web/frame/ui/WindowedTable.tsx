"use client";

import {
  Fragment,
  useCallback,
  useEffect,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type FocusEvent,
  type ReactNode,
} from "react";
import { flushSync } from "react-dom";
import {
  defaultRangeExtractor,
  observeElementRect,
  useVirtualizer,
  type Range,
  type VirtualItem,
  type Virtualizer,
} from "@tanstack/react-virtual";
import { cn } from "./cn";

/** What a drawn row must carry: spread onto its `<tr>` so the table can tell a taller row. */
export interface WindowRowProps {
  ref: (row: HTMLTableRowElement | null) => void | (() => void);
  "data-index": number;
}

export interface WindowedTableProps<T> {
  /** Every row of the list; only those in view (and a few around them) are drawn. */
  rows: readonly T[];
  rowKey: (row: T, index: number) => string | number;
  /** The `<thead>` (or `TableHead`); its cells stay in view while the rows scroll. */
  head: ReactNode;
  /** Rows drawn above the list's rows and always drawn, e.g. an opening balance. */
  before?: ReactNode;
  /** The `<tfoot>` with the totals (computed by the page over all rows); kept in view at the bottom. */
  foot?: ReactNode;
  /** One `<tr>` for the row; it must spread `rowProps` onto itself. */
  renderRow: (row: T, index: number, rowProps: WindowRowProps) => ReactNode;
  /**
   * The height of a row in pixels. Rows are assumed to be this tall; a drawn
   * row only counts at another height once the browser has laid it out so.
   */
  estimateRowHeight?: number;
  /**
   * A row to bring into view, by position: each new object scrolls the box
   * once (as little as it takes), so the same row can be shown again.
   */
  reveal?: { index: number } | null;
  /**
   * Rows drawn beyond each edge of the view (10 unless given). Rows of boxes,
   * each costly to lay out and paint on every change, take fewer.
   */
  overscan?: number;
  className?: string;
}

/** A one-line row: 0.5rem padding above and below, a 20 px line and the bottom border. */
export const ROW_HEIGHT = 37;
/** Rows drawn beyond each edge of the view, so keyboard movement and fast scrolling find them ready. */
const OVERSCAN = 10;

/**
 * The height the list assumes for its box until the box has been laid out,
 * and whenever it reports no height at all (a box inside something hidden,
 * or a document without layout, as in the page tests): one window's worth.
 * A box without a size then draws the first screen of rows, never none and
 * never all.
 */
function assumedViewHeight(): number {
  return typeof window !== "undefined" && window.innerHeight > 0 ? window.innerHeight : 800;
}

const observeLaidOutRect: typeof observeElementRect = (instance, cb) =>
  observeElementRect(instance, (rect) => {
    if (rect.height > 0) cb(rect);
  });

/**
 * True while the page is being printed. A print shows every row: the list is
 * drawn whole from `beforeprint` (synchronously, before the browser lays the
 * page out for paper) to `afterprint`.
 */
export function usePrinting(): boolean {
  const [printing, setPrinting] = useState(false);
  useEffect(() => {
    const before = () => flushSync(() => setPrinting(true));
    const after = () => setPrinting(false);
    window.addEventListener("beforeprint", before);
    window.addEventListener("afterprint", after);
    return () => {
      window.removeEventListener("beforeprint", before);
      window.removeEventListener("afterprint", after);
    };
  }, []);
  return printing;
}

/**
 * The drawn rows' heights, as the browser reports them after laying the rows
 * out (nothing is read from a row while the list is drawn): a row at the
 * assumed height costs nothing; only one that came out taller or shorter,
 * say a long name wrapped, is given to the list at its own height.
 */
function useRowHeights(virtualizer: Virtualizer<HTMLDivElement, Element>, assumed: number) {
  const latest = useRef({ virtualizer, assumed });
  latest.current = { virtualizer, assumed };
  /** Heights given to the list, by position; every other row is at the assumed height. */
  const given = useRef(new Map<number, number>());
  const observer = useRef<ResizeObserver | null>(null);

  useEffect(
    () => () => {
      observer.current?.disconnect();
      observer.current = null;
    },
    [],
  );

  return useCallback((row: HTMLTableRowElement | null) => {
    if (!row || typeof ResizeObserver === "undefined") return;
    observer.current ??= new ResizeObserver((entries) => {
      const { virtualizer: v, assumed: base } = latest.current;
      for (const entry of entries) {
        const el = entry.target as HTMLElement;
        if (!el.isConnected) continue;
        const index = Number(el.getAttribute("data-index"));
        if (!Number.isInteger(index) || index < 0 || index >= v.options.count) continue;
        const box = entry.borderBoxSize?.[0];
        const height = box ? box.blockSize : entry.contentRect.height;
        if (height <= 0) continue;
        const known = given.current.get(index) ?? base;
        // Part of a pixel is the browser's rounding, not a taller row.
        if (Math.abs(height - known) < 1) continue;
        const size = Math.round(height);
        if (size === base) given.current.delete(index);
        else given.current.set(index, size);
        v.resizeItem(index, size);
      }
    });
    const watching = observer.current;
    watching.observe(row);
    return () => watching.unobserve(row);
  }, []);
}

/**
 * The kit's table for lists that can grow long: the same bordered box as
 * `Table`, scrolling within the page, that draws only the rows in view. The
 * column headers stay at the top of the box and the footer (totals) at its
 * bottom. Searching, filtering, totals and exports are the page's, over all
 * of its rows; printing draws every row. A focused row stays drawn while it
 * is scrolled away, so the keyboard never loses its place.
 */
export function WindowedTable<T>({
  rows,
  rowKey,
  head,
  before,
  foot,
  renderRow,
  estimateRowHeight = ROW_HEIGHT,
  reveal,
  overscan = OVERSCAN,
  className,
}: WindowedTableProps<T>) {
  const boxRef = useRef<HTMLDivElement>(null);
  const bodyRef = useRef<HTMLTableSectionElement>(null);
  const focused = useRef<number | null>(null);
  const printing = usePrinting();
  // Where the rows start below the header, once the table has been laid out
  // (null until then: the list is counted only from then on, so a long list
  // is measured out once, not once before and once after).
  const [laidMargin, setMargin] = useState<number | null>(null);
  const margin = laidMargin ?? 0;
  const ready = laidMargin !== null;

  const estimateSize = useCallback(() => estimateRowHeight, [estimateRowHeight]);
  const rangeExtractor = useCallback((range: Range) => {
    const indexes = defaultRangeExtractor(range);
    const keep = focused.current;
    if (keep === null || keep >= range.count || indexes.includes(keep)) return indexes;
    return [...indexes, keep].sort((a, b) => a - b);
  }, []);

  const virtualizer = useVirtualizer<HTMLDivElement, Element>({
    count: ready ? rows.length : 0,
    getScrollElement: () => boxRef.current,
    estimateSize,
    observeElementRect: observeLaidOutRect,
    initialRect: { width: 0, height: assumedViewHeight() },
    rangeExtractor,
    overscan,
    scrollMargin: margin,
    enabled: !printing,
  });

  const rowRef = useRowHeights(virtualizer, estimateRowHeight);

  useLayoutEffect(() => {
    if (!reveal || printing || reveal.index < 0 || reveal.index >= virtualizer.options.count) return;
    virtualizer.scrollToIndex(reveal.index, { align: "auto" });
    // Only a new request scrolls (or one made before the rows were counted);
    // the list changing under it does not.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [reveal, ready]);

  // The rows start below the header and the rows drawn before them: read
  // once drawn, and again only when the browser reports that those changed
  // size, never on a scroll (reading it there would lay the page out anew).
  const hasBefore = before !== undefined && before !== null && before !== false;
  useLayoutEffect(() => {
    const body = bodyRef.current;
    if (!body) return;
    const read = () => setMargin(body.offsetTop);
    read();
    if (typeof ResizeObserver === "undefined") return;
    const above = new ResizeObserver(read);
    for (let el = body.previousElementSibling; el; el = el.previousElementSibling) above.observe(el);
    return () => above.disconnect();
  }, [hasBefore]);

  const onFocus = (e: FocusEvent<HTMLTableSectionElement>) => {
    const row = (e.target as Element).closest("tr[data-index]");
    focused.current = row ? Number(row.getAttribute("data-index")) : null;
  };
  const onBlur = (e: FocusEvent<HTMLTableSectionElement>) => {
    if (!e.currentTarget.contains(e.relatedTarget as Node | null)) focused.current = null;
  };

  // A row drawn again (the list scrolled) is the very element drawn before,
  // so React passes over it; a new list or a new way of drawing starts afresh.
  // The same props object for a position every time, so a memoised row component passes over it.
  const rowPropsCache = useRef(new Map<number, WindowRowProps>());
  const propsAt = (index: number) => {
    let props = rowPropsCache.current.get(index);
    if (!props) {
      props = { ref: rowRef, "data-index": index };
      rowPropsCache.current.set(index, props);
    }
    return props;
  };
  const drawnBefore = useMemo(() => new Map<number, { row: T; node: ReactNode }>(), [rows, renderRow, rowRef]);
  const drawRow = (index: number) => {
    const row = rows[index];
    const kept = drawnBefore.get(index);
    if (kept && kept.row === row) return kept.node;
    const node = renderRow(row, index, propsAt(index));
    drawnBefore.set(index, { row, node });
    return node;
  };

  const drawn: ReactNode[] = [];
  // The rows not drawn are stood in for by empty rows of their height, so
  // the box scrolls as if every row were there.
  const spacer = (key: string, height: number) => {
    if (height <= 0) return;
    drawn.push(
      <tr key={key} aria-hidden="true">
        <td style={{ height, padding: 0, border: 0 }} />
      </tr>,
    );
  };
  const draw = (index: number) => {
    drawn.push(
      <Fragment key={rowKey(rows[index], index)}>
        {drawRow(index)}
      </Fragment>,
    );
  };

  if (printing) {
    for (let i = 0; i < rows.length; i++) draw(i);
  } else {
    const items: VirtualItem[] = virtualizer.getVirtualItems();
    let end = 0;
    for (const item of items) {
      spacer(`gap-${item.index}`, item.start - margin - end);
      draw(item.index);
      end = item.end - margin;
    }
    spacer("gap-end", virtualizer.getTotalSize() - end);
  }

  return (
    <div
      ref={boxRef}
      className={cn(
        "max-h-[75vh] overflow-auto rounded-lg border border-gray-200 dark:border-gray-700",
        "print:max-h-none print:overflow-visible",
        className,
      )}
    >
      <table
        className={cn(
          "w-full border-collapse text-right text-sm",
          "[&>thead_th]:sticky [&>thead_th]:top-0 [&>thead_th]:z-10",
          "[&>tfoot_td]:sticky [&>tfoot_td]:bottom-0 [&>tfoot_td]:z-10 [&>tfoot_td]:bg-[var(--kelvaro-surface,#fff)]",
          "print:[&>thead_th]:static print:[&>tfoot_td]:static",
        )}
      >
        {head}
        {hasBefore && <tbody>{before}</tbody>}
        <tbody ref={bodyRef} onFocus={onFocus} onBlur={onBlur}>
          {drawn}
        </tbody>
        {foot}
      </table>
    </div>
  );
}
