import { z } from "zod";
import { fiscalYearReport } from "@/shared/account-lookups";
import { rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { JournalRow, LedgerBookRow, LegalBooksReport } from "./pages";

const journalRowSchema = wireRecord<JournalRow>({
  row: z.number(),
  date: z.string(),
  doc: z.union([z.string(), z.number()]),
  code: z.string(),
  name: z.string(),
  description: z.string(),
  debit: rialText,
  credit: rialText,
  page: z.number(),
});

const ledgerBookRowSchema = wireRecord<LedgerBookRow>({
  row: z.number(),
  date: z.string(),
  doc: z.union([z.string(), z.number()]),
  page: z.number(),
  description: z.string(),
  debit: rialText,
  credit: rialText,
  balance: rialText,
});

const ledgerBookSchema = wireRecord<LegalBooksReport["ledgers"][number]>({ code: z.string(), name: z.string(), rows: wireList(ledgerBookRowSchema) });

/** The legal journal and ledger books of the fiscal year. */
export const legalBooksReport = fiscalYearReport(
  "legal-books",
  "/accounting/reports/legal-books",
  wireRecord<LegalBooksReport>({
    fiscalYear: z.object({ title: z.string() }).passthrough(),
    journal: wireList(journalRowSchema),
    ledgers: wireList(ledgerBookSchema),
  }),
);
