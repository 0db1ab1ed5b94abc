export { LegalBooksPage, JOURNAL_MODES } from "./LegalBooksPage";
export { journalPages, ledgerPages, type JournalRow, type LedgerBookRow, type LegalBooksReport, type BookPage } from "./pages";
