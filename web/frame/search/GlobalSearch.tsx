"use client";

import { useEffect, useMemo, useRef, useState, type KeyboardEvent, type ReactNode } from "react";
import { useRouter } from "next/navigation";
import { Search } from "lucide-react";
import { apiRequest } from "@/frame/api";
import { filterMenu } from "@/frame/menu";
import { confirmLeave } from "@/frame/drafts/leaveEvent";
import { useSession } from "@/frame/session";
import { Code, cn, Money } from "@/frame/ui";
import type { MenuNode } from "@/framework/edition";
import { searchHelp } from "@/framework/help/search";
import { normalizeSearch, searchKeyIncludes, toPersianDigits } from "@/framework/value";
import { useHelp, useHelpTopics } from "./help";

/** Wait after the last change of the text before the service is asked. */
export const SEARCH_DEBOUNCE_MS = 200;

/** The answer of GET /search. */
export interface SearchResults {
  items?: { id: string; name: string; salePrice?: string | null }[];
  persons?: { id: string; displayName: string; mobile?: string | null; detailAccountId?: string | null }[];
  invoices?: { id: string; type: string; number: string | number; total?: string | null }[];
  vouchers?: { id: string; number: string | number; description?: string | null }[];
}

export interface SearchRow {
  key: string;
  group: string;
  label: string;
  hint?: ReactNode;
  /** Where the row leads, or the help topic it opens. */
  href?: string;
  topicId?: string;
}

/** The menu pages a search can offer: a top-level group stands for its children. */
export function searchablePages(menu: readonly MenuNode[]): MenuNode[] {
  return menu.flatMap((node) => (node.children && node.children.length > 0 ? node.children : [node])).filter((n) => n.href);
}

function pageRows(pages: readonly MenuNode[], folded: string): SearchRow[] {
  const hits = folded === "" ? pages.slice(0, 8) : pages.filter((p) => searchKeyIncludes(normalizeSearch(p.label), folded)).slice(0, 6);
  return hits.map((p) => ({ key: `page:${p.id}`, group: "صفحه‌ها", label: p.label, href: p.href }));
}

/** A group of the answer; a member of another shape counts as none. */
const group = <T,>(list: T[] | undefined): T[] => (Array.isArray(list) ? list : []);

function recordRows(results: SearchResults | null, invoiceTypeLabels: InvoiceTypeLabels): SearchRow[] {
  if (!results || typeof results !== "object") return [];
  const id = encodeURIComponent;
  return [
    ...group(results.items).map((item) => ({
      key: `item:${item.id}`,
      group: "کالا",
      label: item.name,
      hint: <Money value={item.salePrice ?? null} />,
      href: `/inventory/item?id=${id(item.id)}`,
    })),
    ...group(results.persons).map((person) => ({
      key: `person:${person.id}`,
      group: "اشخاص",
      label: person.displayName,
      hint: person.mobile ? <Code kind="phone">{person.mobile}</Code> : undefined,
      href: person.detailAccountId ? `/accounting/ledger?detailId=${id(person.detailAccountId)}` : "/persons",
    })),
    ...group(results.invoices).map((invoice) => ({
      key: `invoice:${invoice.id}`,
      group: "فاکتور",
      label: `${invoiceTypeLabels[invoice.type] ?? invoice.type} ${toPersianDigits(invoice.number)}`,
      hint: <Money value={invoice.total ?? null} />,
      href: `/invoice?id=${id(invoice.id)}`,
    })),
    ...group(results.vouchers).map((voucher) => ({
      key: `voucher:${voucher.id}`,
      group: "سند",
      label: `سند ${toPersianDigits(voucher.number)}`,
      hint: voucher.description ?? undefined,
      href: `/accounting/voucher?id=${id(voucher.id)}`,
    })),
  ];
}

/** The names of the invoice types, by the type the service answers ("sale" → "فاکتور فروش"). */
export type InvoiceTypeLabels = Readonly<Record<string, string>>;

export interface GlobalSearchProps {
  open: boolean;
  onClose: () => void;
  /** How an invoice of the answer is named; a type missing here shows as it came. */
  invoiceTypeLabels?: InvoiceTypeLabels;
}

/** The global search (Ctrl+K): menu pages, the business's records and help topics at once. */
export function GlobalSearch({ open, onClose, invoiceTypeLabels = {} }: GlobalSearchProps) {
  // Mounted afresh on every opening: text, results and highlight start empty.
  return open ? <SearchDialog onClose={onClose} invoiceTypeLabels={invoiceTypeLabels} /> : null;
}

function SearchDialog({ onClose, invoiceTypeLabels }: { onClose: () => void; invoiceTypeLabels: InvoiceTypeLabels }) {
  const { mode, archetypes } = useSession();
  const { offered } = useHelpTopics();
  const { openHelp } = useHelp();
  const router = useRouter();
  const input = useRef<HTMLInputElement>(null);
  const [text, setText] = useState("");
  const [results, setResults] = useState<SearchResults | null>(null);
  const [highlight, setHighlight] = useState(0);

  useEffect(() => {
    const timer = setTimeout(() => input.current?.focus(), 10);
    return () => clearTimeout(timer);
  }, []);

  useEffect(() => {
    if (text.trim() === "") {
      setResults(null);
      return;
    }
    // A newer text cancels the pending request; a late answer is dropped.
    let current = true;
    const timer = setTimeout(() => {
      apiRequest<SearchResults>("/search", { query: { q: text } }).then(
        (answer) => current && setResults(answer ?? null),
        () => current && setResults(null),
      );
    }, SEARCH_DEBOUNCE_MS);
    return () => {
      current = false;
      clearTimeout(timer);
    };
  }, [text]);

  const pages = useMemo(() => searchablePages(filterMenu(mode, archetypes)), [mode, archetypes]);
  const folded = normalizeSearch(text);
  const rows: SearchRow[] = [
    ...pageRows(pages, folded),
    ...recordRows(results, invoiceTypeLabels),
    ...(folded === ""
      ? []
      : searchHelp(offered, text, 3).map((t) => ({ key: `help:${t.id}`, group: "راهنما", label: t.title, topicId: t.id }))),
  ];
  const active = Math.min(highlight, Math.max(rows.length - 1, 0));

  function choose(row: SearchRow) {
    onClose();
    if (row.topicId !== undefined) openHelp(row.topicId);
    else if (row.href !== undefined && confirmLeave()) router.push(row.href);
  }

  function onKeyDown(event: KeyboardEvent<HTMLInputElement>) {
    if (event.key === "Escape") {
      event.preventDefault();
      onClose();
    } else if (event.key === "ArrowDown") {
      event.preventDefault();
      // With no rows yet the highlight stays on the first, for the rows still to come.
      setHighlight(Math.max(0, Math.min(active + 1, rows.length - 1)));
    } else if (event.key === "ArrowUp") {
      event.preventDefault();
      setHighlight(Math.max(active - 1, 0));
    } else if (event.key === "Enter") {
      event.preventDefault();
      if (rows[active]) choose(rows[active]);
    }
  }

  return (
    <div className="fixed inset-0 z-50 flex items-start justify-center p-4 pt-[10vh] print:hidden">
      <div className="absolute inset-0 bg-black/50" aria-hidden="true" data-testid="search-backdrop" onClick={onClose} />
      <div
        role="dialog"
        aria-modal="true"
        aria-label="جستجوی سراسری"
        className="relative flex max-h-[70vh] w-full max-w-xl flex-col overflow-hidden rounded-xl bg-white shadow-2xl dark:bg-gray-900"
      >
        <div className="flex items-center gap-2 border-b border-gray-200 px-3 dark:border-gray-700">
          <Search aria-hidden="true" className="h-5 w-5 shrink-0 text-gray-400" />
          <input
            ref={input}
            role="combobox"
            aria-expanded="true"
            aria-controls="global-search-rows"
            aria-activedescendant={rows[active] ? `global-search-${active}` : undefined}
            aria-autocomplete="list"
            className="h-12 flex-1 bg-transparent outline-none"
            placeholder="جستجوی کالا، شخص، شماره فاکتور یا صفحه…"
            value={text}
            onChange={(e) => {
              setText(e.target.value);
              setHighlight(0);
            }}
            onKeyDown={onKeyDown}
          />
          <kbd className="rounded border border-gray-300 px-1.5 text-xs text-gray-500 dark:border-gray-600 dark:text-gray-400" dir="ltr">
            Esc
          </kbd>
        </div>
        {rows.length === 0 ? (
          <p className="p-6 text-center text-sm text-gray-500 dark:text-gray-400">نتیجه‌ای یافت نشد</p>
        ) : (
          <ul id="global-search-rows" role="listbox" aria-label="نتایج جستجو" className="overflow-y-auto py-1">
            {rows.map((row, i) => (
              <li
                key={row.key}
                id={`global-search-${i}`}
                role="option"
                aria-selected={i === active}
                className={cn(
                  "flex cursor-pointer items-center gap-2 px-3 py-2 text-sm",
                  i === active && "bg-[var(--kelvaro-primary)]/10",
                )}
                onMouseEnter={() => setHighlight(i)}
                onMouseDown={(e) => e.preventDefault()}
                onClick={() => choose(row)}
              >
                <span className="shrink-0 text-xs text-gray-600 dark:text-gray-400">{row.group}</span>
                <span className="min-w-0 flex-1 truncate">{row.label}</span>
                {row.hint !== undefined && row.hint !== null && (
                  <span className="shrink-0 text-xs text-gray-500 dark:text-gray-400">{row.hint}</span>
                )}
              </li>
            ))}
          </ul>
        )}
      </div>
    </div>
  );
}
