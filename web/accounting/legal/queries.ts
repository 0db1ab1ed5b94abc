import { z } from "zod";
import { fiscalYearReport } from "@/shared/account-lookups";
import { wireRecord } from "@/framework/value/wire";
import type { LegalBooksReport } from "./pages";

/** The legal journal and ledger books of the fiscal year. */
export const legalBooksReport = fiscalYearReport(
  "legal-books",
  "/accounting/reports/legal-books",
  wireRecord<LegalBooksReport>({
    fiscalYear: z.object({ title: z.string() }).passthrough(),
    journal: z.array(z.object({}).passthrough()),
    ledgers: z.array(z.object({ code: z.string(), name: z.string(), rows: z.array(z.object({}).passthrough()) }).passthrough()),
  }),
);
