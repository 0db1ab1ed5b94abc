import { toAmount } from "@/shared/account-lookups";

export interface JournalRow {
  row: number;
  date: string;
  doc: number | string;
  code: string;
  name: string;
  description: string;
  debit: string;
  credit: string;
  /** The journal page of the row, as the service numbered it. */
  page: number;
}

export interface LedgerBookRow {
  row: number;
  date: string;
  doc: number | string;
  /** The journal page of the entry. */
  page: number;
  description: string;
  debit: string;
  credit: string;
  /** Running, signed: above zero a debit balance. */
  balance: string;
}

export interface LegalBooksReport {
  fiscalYear: { title: string };
  journal: JournalRow[];
  ledgers: { code: string; name: string; rows: LedgerBookRow[] }[];
}

export interface Sums {
  debit: bigint;
  credit: bigint;
}

/** One printed page of a book. */
export interface BookPage<R> {
  number: number;
  rows: R[];
  /** The sums carried in from the previous page (null on the first). */
  carriedIn: Sums | null;
  /** The sums after this page. */
  carriedOut: Sums;
  /** Whether this is the last page (of the journal, or of the account). */
  last: boolean;
}

function cut<R extends { debit: string; credit: string }>(
  rows: readonly R[],
  linesPerPage: number,
  numberOf: (slice: R[], index: number) => number,
): BookPage<R>[] {
  const pages: BookPage<R>[] = [];
  let carried: Sums = { debit: 0n, credit: 0n };
  const size = Math.max(1, Math.floor(linesPerPage));
  for (let start = 0, index = 0; start < rows.length; start += size, index++) {
    const slice = rows.slice(start, start + size);
    let debit = carried.debit;
    let credit = carried.credit;
    for (const r of slice) {
      debit += toAmount(r.debit);
      credit += toAmount(r.credit);
    }
    const out = { debit, credit };
    pages.push({
      number: numberOf(slice, index),
      rows: slice,
      carriedIn: index === 0 ? null : carried,
      carriedOut: out,
      last: start + size >= rows.length,
    });
    carried = out;
  }
  return pages;
}

/** The journal cut into pages; each page takes the journal page of its first row. */
export function journalPages(rows: readonly JournalRow[], linesPerPage: number): BookPage<JournalRow>[] {
  return cut(rows, linesPerPage, (slice) => slice[0].page);
}

export interface LedgerBookPage extends BookPage<LedgerBookRow> {
  code: string;
  name: string;
}

/**
 * The general ledger cut into pages account by account: the page counter
 * runs on from `startPage` across all accounts, while each account's carried
 * sums start at zero.
 */
export function ledgerPages(
  ledgers: LegalBooksReport["ledgers"],
  linesPerPage: number,
  startPage: number,
): LedgerBookPage[] {
  const out: LedgerBookPage[] = [];
  let counter = startPage;
  for (const ledger of ledgers) {
    for (const page of cut(ledger.rows, linesPerPage, () => counter++)) {
      out.push({ ...page, code: ledger.code, name: ledger.name });
    }
  }
  return out;
}
