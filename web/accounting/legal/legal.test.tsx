import { describe, expect, it } from "vitest";
import { configure, screen, waitFor, within } from "@testing-library/react";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { contextWith } from "@/test/fixtures/ledger";
import { LegalBooksPage } from "./LegalBooksPage";
import { journalPages, ledgerPages, type JournalRow, type LedgerBookRow, type LegalBooksReport } from "./pages";

// The first render of a page can take over a second on a loaded machine.
configure({ asyncUtilTimeout: 5000 });

const journalRow = (i: number): JournalRow => ({
  row: i + 1,
  date: "2025-04-01",
  doc: i + 1,
  code: "11",
  name: i % 2 ? "فروش" : "صندوق",
  description: i % 2 ? "" : "فروش نقدی",
  debit: i % 2 ? "0" : String(1000 + i),
  credit: i % 2 ? String(1000 + i) : "0",
  page: Math.floor(i / 30) + 1,
});

const ledgerRow = (i: number): LedgerBookRow => ({
  row: i + 1,
  date: "2025-04-01",
  doc: i + 1,
  page: 1,
  description: "گردش",
  debit: "100",
  credit: "0",
  balance: String(100 * (i + 1)),
});

const report = (journal: JournalRow[], ledgers: LegalBooksReport["ledgers"] = []): LegalBooksReport => ({
  fiscalYear: { title: "۱۴۰۴" },
  journal,
  ledgers,
});

const JOURNAL_65 = Array.from({ length: 65 }, (_, i) => journalRow(i));
const TWO_LEDGERS = [
  { code: "11", name: "موجودی نقد", rows: Array.from({ length: 10 }, (_, i) => ledgerRow(i)) },
  { code: "61", name: "فروش", rows: Array.from({ length: 40 }, (_, i) => ledgerRow(i)) },
];

describe("cutting the books", () => {
  it("65 journal rows at 30 a page carry their sums to a grand total", () => {
    const pages = journalPages(JOURNAL_65, 30);
    expect(pages.map((p) => [p.number, p.rows.length, p.last])).toEqual([
      [1, 30, false],
      [2, 30, false],
      [3, 5, true],
    ]);
    const all = JOURNAL_65.reduce((s, r) => ({ debit: s.debit + BigInt(r.debit), credit: s.credit + BigInt(r.credit) }), { debit: 0n, credit: 0n });
    expect(pages[1].carriedIn).toEqual(pages[0].carriedOut);
    expect(pages[0].carriedIn).toBeNull();
    expect(pages[2].carriedOut).toEqual(all);
  });

  it("numbers general-ledger pages across accounts, each account carrying afresh", () => {
    const pages = ledgerPages(TWO_LEDGERS, 30, 5);
    expect(pages.map((p) => [p.number, p.code, p.rows.length, p.last])).toEqual([
      [5, "11", 10, true],
      [6, "61", 30, false],
      [7, "61", 10, true],
    ]);
    expect(pages[2].carriedIn).toEqual({ debit: 3000n, credit: 0n });
    expect(pages[0].carriedIn).toBeNull();
    expect(pages[1].carriedIn).toBeNull();
  });
});

function open() {
  return renderWithProviders(<LegalBooksPage />, { tenant: contextWith([]) });
}

describe("legal books page", () => {
  it("prints the journal pages with carries and the grand total on the last only", async () => {
    const calls = stubApi("get", "/accounting/reports/legal-books", report(JOURNAL_65, TWO_LEDGERS));
    open();
    await waitFor(() => expect(document.querySelectorAll("[data-book-page]")).toHaveLength(3));
    expect(Object.fromEntries(calls[0].url.searchParams)).toEqual({ fiscalYearId: "fy-1404", mode: "voucher", linesPerPage: "30", startPage: "1" });
    const pages = [...document.querySelectorAll<HTMLElement>("[data-book-page]")];
    expect(within(pages[0]).queryByText("نقل از صفحه قبل")).toBeNull();
    expect(within(pages[1]).getByText("نقل از صفحه قبل")).toBeInTheDocument();
    expect(screen.getAllByText("جمع کل")).toHaveLength(1);
    expect(within(pages[2]).getByText("جمع کل")).toBeInTheDocument();
    expect(screen.getAllByText("جمع نقل به صفحه بعد")).toHaveLength(2);
    expect(screen.getByText("صفحه ۳")).toBeInTheDocument();
    expect(screen.getAllByText("دفتر روزنامه — سال مالی ۱۴۰۴")).toHaveLength(3);
    const debitRow = within(pages[0]).getAllByRole("row")[1];
    expect(debitRow).toHaveTextContent("صندوق — فروش نقدی");
    const creditRow = within(pages[0]).getAllByRole("row")[2];
    expect(within(creditRow).getByText("فروش")).toHaveClass("ps-8");
    expect(creditRow).not.toHaveTextContent("—");
  });

  it("renumbers the general ledger from its start page without asking again", async () => {
    const calls = stubApi("get", "/accounting/reports/legal-books", report(JOURNAL_65, TWO_LEDGERS));
    const { user } = open();
    await screen.findAllByText("جمع کل");
    await user.selectOptions(screen.getByLabelText("دفتر"), "ledger");
    expect(screen.getByText("صفحه ۱")).toBeInTheDocument();
    await user.type(screen.getByLabelText("شروع صفحه دفتر کل"), "۵");
    expect(screen.getByText("صفحه ۵")).toBeInTheDocument();
    expect(screen.getByText("صفحه ۷")).toBeInTheDocument();
    // The account's code sits in the code piece inside the heading.
    const headings = screen.getAllByText((_, el) => el?.tagName === "SPAN" && el.textContent === "دفتر کل — 61 فروش — سال مالی ۱۴۰۴");
    expect(headings).toHaveLength(2);
    expect(headings[0].querySelector("[data-kind='code']")).toHaveTextContent("61");
    expect(calls).toHaveLength(1);
    await user.type(screen.getByLabelText("سطر در هر صفحه"), "40");
    await waitFor(() => expect(calls.at(-1)!.url.searchParams.get("linesPerPage")).toBe("40"));
    await user.type(screen.getByLabelText("شروع صفحه روزنامه"), "3");
    await waitFor(() => expect(calls.at(-1)!.url.searchParams.get("startPage")).toBe("3"));
  });

  it("hides both books when the journal is empty, and offers a retry on failure", async () => {
    stubApi("get", "/accounting/reports/legal-books", report([], TWO_LEDGERS));
    const { user } = open();
    expect(await screen.findByText("سند قطعی در این بازه نیست")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "چاپ" })).toBeDisabled();
    await user.selectOptions(screen.getByLabelText("دفتر"), "ledger");
    expect(screen.getByText("سند قطعی در این بازه نیست")).toBeInTheDocument();
    stubError("get", "/accounting/reports/legal-books", 500, { message: "خطای گزارش" });
    await user.selectOptions(screen.getByLabelText("ثبت در روزنامه"), "day");
    expect(await screen.findByText("خطای گزارش")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });
});
