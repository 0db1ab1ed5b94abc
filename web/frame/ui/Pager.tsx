"use client";

import { toPersianDigits } from "@/framework/value";
import { Button } from "./Button";

/** Rows of a page in long lists. */
export const PAGE_SIZE = 50;

/** Number of pages for `total` rows (at least 1). */
export function pageCount(total: number, pageSize = PAGE_SIZE): number {
  return Math.max(1, Math.ceil(total / pageSize));
}

export interface PagerProps {
  /** Current page, counted from 0. */
  page: number;
  total: number;
  pageSize?: number;
  onPage: (page: number) => void;
}

/** "قبلی", "<page> از <pages>", "بعدی" in Persian digits; nothing when all rows fit on one page. */
export function Pager({ page, total, pageSize = PAGE_SIZE, onPage }: PagerProps) {
  const pages = pageCount(total, pageSize);
  if (pages <= 1) return null;
  return (
    <nav className="mt-3 flex items-center justify-center gap-3 text-sm">
      <Button variant="outline" size="sm" disabled={page <= 0} onClick={() => onPage(page - 1)}>
        قبلی
      </Button>
      <span>
        {toPersianDigits(page + 1)} از {toPersianDigits(pages)}
      </span>
      <Button variant="outline" size="sm" disabled={page >= pages - 1} onClick={() => onPage(page + 1)}>
        بعدی
      </Button>
    </nav>
  );
}
