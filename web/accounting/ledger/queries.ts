import { z } from "zod";
import { fiscalYearReport } from "@/shared/account-lookups";
import { entityId, rialText, wireRecord } from "@/framework/value/wire";
import type { LedgerReport } from "./LedgerPage";
import type { TrialBalanceReport } from "./TrialBalancePage";

const amounts = z.record(z.unknown());

/** The trial balance of the fiscal year, by level and number of columns. */
export const trialBalanceReport = fiscalYearReport(
  "trial",
  "/accounting/reports/trial-balance",
  wireRecord<TrialBalanceReport>({
    columns: z.array(z.string()),
    rows: z.array(z.object({ accountId: entityId, code: z.string(), name: z.string() }).passthrough()),
    totals: amounts,
  }),
);

/** The ledger of one account or subsidiary entry over the fiscal year. */
export const ledgerReport = fiscalYearReport(
  "ledger",
  "/accounting/reports/ledger",
  wireRecord<LedgerReport>({
    opening: z.object({ balance: rialText }).passthrough(),
    rows: z.array(z.object({}).passthrough()),
    totals: amounts,
    closing: z.object({ balance: rialText }).passthrough(),
  }),
);
