"use client";

import { Fragment, useCallback, useLayoutEffect, useRef, useState, type ReactNode } from "react";
import { measureElement, useWindowVirtualizer, type Virtualizer } from "@tanstack/react-virtual";
import { usePrinting } from "./WindowedTable";

export interface WindowedBlocksProps<T> {
  /** Every block, in order; only those near the window's view are drawn. */
  items: readonly T[];
  itemKey: (item: T, index: number) => string | number;
  renderItem: (item: T, index: number) => ReactNode;
  /** The usual height of a block in pixels; drawn blocks are measured. */
  estimateSize: number;
}

/** Blocks drawn beyond each edge of the window. */
const OVERSCAN = 3;

/**
 * Tall blocks one under another in the page's own scrolling, such as the
 * printed pages of a book on screen: only the blocks near the window's view
 * are drawn, the rest stood in for by space of their height. Printing draws
 * every block. A block not laid out counts at its estimated height.
 */
export function WindowedBlocks<T>({ items, itemKey, renderItem, estimateSize }: WindowedBlocksProps<T>) {
  const listRef = useRef<HTMLDivElement>(null);
  const printing = usePrinting();
  const [margin, setMargin] = useState(0);

  const estimate = useCallback(() => estimateSize, [estimateSize]);
  const measure = useCallback(
    (block: Element, entry: ResizeObserverEntry | undefined, instance: Virtualizer<Window, Element>) => {
      const size = measureElement(block, entry, instance);
      return size > 0 ? size : estimateSize;
    },
    [estimateSize],
  );
  const virtualizer = useWindowVirtualizer<Element>({
    count: items.length,
    estimateSize: estimate,
    measureElement: measure,
    overscan: OVERSCAN,
    scrollMargin: margin,
    enabled: !printing,
  });

  // Where the list starts in the document (whatever the window's scroll).
  useLayoutEffect(() => {
    let top = 0;
    for (let el: HTMLElement | null = listRef.current; el; el = el.offsetParent as HTMLElement | null) top += el.offsetTop;
    if (top !== margin) setMargin(top);
  });

  const drawn: ReactNode[] = [];
  const draw = (index: number) =>
    drawn.push(
      <div key={itemKey(items[index], index)} ref={virtualizer.measureElement} data-index={index}>
        {renderItem(items[index], index)}
      </div>,
    );
  let before = 0;
  let after = 0;
  if (printing) {
    for (let i = 0; i < items.length; i++) draw(i);
  } else {
    const shown = virtualizer.getVirtualItems();
    for (const item of shown) draw(item.index);
    if (shown.length > 0) {
      before = shown[0].start - margin;
      after = virtualizer.getTotalSize() - (shown[shown.length - 1].end - margin);
    }
  }

  return (
    <div ref={listRef} style={{ paddingTop: Math.max(0, before), paddingBottom: Math.max(0, after) }} className="print:!p-0">
      <Fragment>{drawn}</Fragment>
    </div>
  );
}
